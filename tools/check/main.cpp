// zanto-check: the content check. It is linked with the whole game, so that it knows every component.

#include "engine/assets/asset.h"
#include "engine/base/text.h"
#include "engine/scene/world.h"

#include <cstdio>

using namespace engine;

int main()
{
    std::vector<std::string> problems = Split(Files::Read(Assets::PackedFolder() / "problems.txt").value_or(""), '\n');
    std::erase(problems, "");
    for (std::string& problem : ContentCheck::Run())
        problems.push_back(std::move(problem));
    World::Reset();

    for (const std::string& problem : problems)
        std::fprintf(stderr, "error: %s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}
