#pragma once

#include "net/web/was_packet.h"

/// A request of one kind. The catalogue of them is in "net/web/requests/".
///
///     WAS_LEVEL_UP_GUN::Create({.gun_master_id = _gun->gun_master_id})
///         .OnSuccess({this, &GunInfoPopup::_OnLevelledUp})
///         .Send();
template <WASAPI api, class RequestBody, Attempts attempts, AfterSuccess after = AfterSuccess::Nothing>
class WASRequest final : public WASPacketBase {
public:
    static constexpr WASAPI kApi = api;
    static constexpr Attempts kAttempts = attempts;

    /// The body may still be changed until `Send`, but its time stamp and account are those of this moment.
    static WASRequest& Create(RequestBody body = {})
    {
        const auto request = Make<WASRequest>();
        RequestBody& stored = request->reqData = std::move(body);
        const engine::TypeInfo* ownType = nullptr;
        if constexpr (!std::same_as<RequestBody, REQ_Base>)
            ownType = &engine::TypeOf<RequestBody>();
        _Register(request, api, {&stored, ownType, &stored, RequestBody::kCommonKeysFirst}, attempts, after);
        stored.Init(*request);
        return *request;
    }

    RequestBody reqData;
};

/// So many cards of one gun.
struct GunSelectInfo {
    uint32_t gun_master_id = 0;
    int32_t count = 0;
    ENGINE_RECORD(GunSelectInfo, gun_master_id, count)
};

/// So many cards of one add-on.
struct GunAddonSelectInfo {
    uint32_t gun_addon_master_id = 0;
    uint32_t count = 0;
    ENGINE_RECORD(GunAddonSelectInfo, gun_addon_master_id, count)
};
