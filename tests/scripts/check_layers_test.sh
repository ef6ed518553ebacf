#!/usr/bin/env bash
# scripts/check-layers on small trees: what passes, what fails, and that the failure names the include.
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0

# write FILE LINE...: a source file of the small tree.
write() {
    local file=$tree/$1
    shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" >"$file"
}

# expect passes|fails CASE [TEXT]: runs the check on the tree; a failure must print TEXT.
expect() {
    local output status
    output=$("$check" --root "$tree" 2>&1)
    status=$?
    if [[ $1 == passes && $status -ne 0 ]] || [[ $1 == fails && $status -eq 0 ]] ||
        [[ $1 == fails && -n ${3-} && $output != *"$3"* ]]; then
        echo "FAILED: $2 should have $1 (status $status):"
        echo "$output"
        failures=$((failures + 1))
    fi
}

reset() {
    rm -rf "${tree:?}"/*
    write src/engine/base/text.h '#pragma once'
    write src/core/settings.h '#include "engine/base/text.h"'
    write src/battle/duel.cpp '#include "core/settings.h"' '#include "lobby/shop.h"'
    write src/lobby/shop.h '#include "battle/duel.h"'
    write src/app/main.cpp '#include "battle/duel.h"' '#include "sandbox/sandbox.h"'
    write sandbox/sandbox.cpp '#include "engine/net/connection.h"' '#include "net/protocol/battle_protocol.h"'
    mkdir -p "$tree/scripts"
}

reset
expect passes "includes that point down or across the features"

reset
write src/engine/scene/world.cpp '#include "engine/base/text.h"' '' '#include "battle/duel.h"'
expect fails "the engine including a feature" 'src/engine/scene/world.cpp:3: #include "battle/duel.h"'

reset
write src/ui/popup.cpp '#include "lobby/shop.h"'
expect fails "the common layer including a feature" "the common layer includes a feature"
echo 'src/ui/popup.cpp -> lobby/*  # the popup still names the shop' >"$tree/scripts/layer-exceptions"
expect passes "an include that an exception allows"
echo 'src/ui/popup.cpp -> lobby/*' >"$tree/scripts/layer-exceptions"
expect fails "an exception without a reason" "reason"
printf '%s\n' 'src/ui/popup.cpp -> lobby/*  # the popup still names the shop' \
    'src/ui/*.cpp -> battle/*  # nothing does this' >"$tree/scripts/layer-exceptions"
expect fails "an exception that allows nothing" "allows nothing now"

reset
write src/battle/rig.cpp '#include "app/main.h"'
expect fails "a feature including app" "a feature includes app"
write src/battle/rig.cpp '#include "sandbox/sandbox.h"'
expect fails "a feature including the sandbox" "only app knows the sandbox"

reset
write sandbox/battle.cpp '#include "engine/scene/world.h"'
expect fails "the sandbox using the scene" "the sandbox may use only"

reset
write src/misc/thing.cpp '#include "core/settings.h"'
expect fails "a folder of no layer" "src/misc belongs to no layer"

exit $((failures > 0))
