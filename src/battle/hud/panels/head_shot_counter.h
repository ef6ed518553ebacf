#pragma once

#include "core/prelude.h"
#include "core/timers.h"

#include <memory>

/// A shooter's head-shot streak: each head shot keeps it going for three seconds more. The shooter makes one, starts
/// it and steps it with its frame time.
class HeadShotCounter : public std::enable_shared_from_this<HeadShotCounter> {
public:
    HeadShotCounter();

    void Init();
    void Update(float dt);
    void HitHead();
    int32_t GetHeadShotCount() const { return _headShotCount; }

    /// Seconds that a streak waits for the next head shot.
    float countTime = 3;
    ZANTO::zqTimer timer;
    /// Told the new length on every head shot.
    Callback<int32_t> headShotCallback;
    /// Told when a streak has run out.
    Callback<> endHeadShotCallback;

private:
    void _ResetTimer();
    void _EndTimer();

    int32_t _headShotCount = 0;
    /// While set the window is not stepped.
    bool _endTimer = true;
    bool _endHandlerSet = false;
};
