#pragma once

#include "core/prelude.h"

/// The personality of an AI shooter.
struct cShooterAIInfo {
    Shared<cShooterAIInfo> Clone() const { return Make<cShooterAIInfo>(*this); }

    uint32_t ID = 0;
    uint32_t PoolID = 0;
    std::string Notes;
    std::string BehaviourTreeTemplate; ///< The name of a kind of AI, or of a template of its own.
    float Sensitivity = 0;
    float CrouchFrequencyTime = 0;
    float Aggresiveness = 0;
    float Accuracy = 0;
    float CoreTargetRate = 0;
    float AimSpeed = 0;
    float Careful = 0;
    float FireTermSecMin = 0;
    float FireTermSecMax = 0;
    float FireSequentialMin = 0;
    float FireSequentialMax = 0;
};

/// How an AI paces its fire with one gun, and the ranges within which that gun bends its personality.
struct cGunAIInfo {
    /// A clone leaves the designer's note behind.
    Shared<cGunAIInfo> Clone() const
    {
        auto copy = Make<cGunAIInfo>(*this);
        copy->Desc.clear();
        return copy;
    }

    uint32_t ID = 0;
    std::string Desc;
    float FireTermSecMin = 0; ///< The pause between two bursts.
    float FireTermSecMax = 0;
    float FireSequentialMin = 0; ///< The length of a burst.
    float FireSequentialMax = 0;
    float CrouchFreMinRatio = 0;
    float CrouchFreMaxRatio = 0;
    float AggressiveMinRatio = 0;
    float AggressiveMaxRatio = 0;
};
