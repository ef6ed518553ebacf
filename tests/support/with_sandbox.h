#pragma once

#include "sandbox/sandbox.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

/// A sandbox of its own on free ports, with the client's settings pointing at it and its clock following the
/// virtual one. The test fails on any logged error that it has not declared.
class WithSandbox : public testing::Test {
    TemporaryFolder _sandboxData;

protected:
    /// `content` is what the build packed, which the sandbox serves and reads its tables from.
    explicit WithSandbox(engine::Path content = sandbox::Options{}.content);
    ~WithSandbox() override;

    /// Errors that contain this text may be logged, and at least one must be.
    void ExpectError(std::string text) { _expectedErrors.push_back(std::move(text)); }

    /// Loads the master data and the player's profile without going through the title screen.
    void LogIn();

    /// Done by the constructor, and needed again after a reset of the world.
    void ConnectToSandbox();

    /// The processor seconds that this thread has spent letting the sandbox's services take their turns.
    double SandboxSeconds() const { return _sandboxSeconds; }
    /// What the sandbox's turns have allocated, for benchmarks that count the client's allocations alone: by
    /// `countAllocations`, which gives this thread's allocations so far, when one is set.
    size_t SandboxAllocations() const { return _sandboxAllocations; }
    size_t (*countAllocations)() = nullptr;
    /// Whether this thread is in one of the sandbox's turns now.
    bool InSandboxTurn() const { return _inSandboxTurn; }

    sandbox::Sandbox sandbox;
    LogCapture log;

private:
    void _PollSandbox();

    std::vector<std::string> _expectedErrors;
    double _sandboxSeconds = 0;
    size_t _sandboxAllocations = 0;
    bool _inSandboxTurn = false;
};
