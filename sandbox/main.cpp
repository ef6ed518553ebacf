/*
 * Runs the sandbox as a program: it reads the command line, starts the servers, leaves a settings
 * file for clients and serves until a signal asks it to stop. The settings file marks a running
 * sandbox: it is written once the servers exist and removed after the loop ends.
 */
#include "sandbox/sandbox.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

namespace {

// A signal handler may do very little, but it may set a flag of this type, which the loop in Serve
// checks on each round.
volatile std::sig_atomic_t stopRequested = 0;

void Serve(const sandbox::Options& options, const engine::Path& settingsFile)
{
    // Set before the servers start, so a signal that comes during the start still ends the loop in
    // the ordinary way.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { stopRequested = 1; });

    sandbox::Sandbox servers(options);
    std::string settings = "# Written by the sandbox each time it starts.\n";
    for (const auto& [name, value] : servers.SettingsForClient())
        settings += name + " = " + value + "\n";
    // Written before the address is printed, so whoever waits for that line finds the file in
    // place. The flush matters when the output is a pipe, which would otherwise hold the line
    // back.
    engine::Files::Write(settingsFile, settings);
    std::cout << "The sandbox is at " << servers.web.Address() << ". Start the game with --settings " << settingsFile
              << '\n'
              << std::flush;

    while (!stopRequested) {
        servers.Poll();
        // The servers' clocks want a turn now and then even when nobody sends anything.
        servers.WaitForClients(std::chrono::milliseconds(2));
    }
    engine::Files::Remove(settingsFile);
}

} // namespace

int main(int argc, char** argv)
try {
    // The seed is random unless --seed replaces it. These defaults must be set before the options
    // are added, since capture_default_str copies them into the help text.
    sandbox::Options options{.data = engine::Folders::Data() / "sandbox", .seed = std::random_device()()};
    engine::Path settingsFile;

    CLI::App commandLine("Stand-in servers for the game, on loopback.");
    commandLine.add_option("--data", options.data, "The folder that accounts are kept in")->capture_default_str();
    commandLine.add_option("--content", options.content, "The folder of packed content")->capture_default_str();
    commandLine.add_option("--port", options.port, "The web server's port; by default a free one")
        ->check(CLI::Range(0, 65535));
    commandLine.add_option("--latency", options.latency, "Seconds to keep every answer back")
        ->check(CLI::NonNegativeNumber);
    commandLine.add_option("--seed", options.seed, "Makes the contents of boxes repeatable");
    commandLine.add_option("--write-settings", settingsFile,
                           "Where to put the settings for clients; by default client.ini in the data folder");
    // Returns from main on --help or a bad option, so no server starts then.
    CLI11_PARSE(commandLine, argc, argv);
    // The default path is put together only after parsing, so that it follows --data.
    Serve(options, settingsFile.empty() ? options.data / "client.ini" : settingsFile);
} catch (const std::exception& failure) {
    std::cerr << "zanto-sandbox: " << failure.what() << '\n';
    return 1;
}
