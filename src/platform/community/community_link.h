#pragma once

#include "core/singleton.h"

/// The client of the community page. It turns the page's opening and closing into events of RadioStation.
class zqCommunityLink : public SingletonPlain<zqCommunityLink> {
public:
    zqCommunityLink();

    /// Go through CEO::ShowNaverCafe, which knows whether the page is switched on.
    void OpenHome();
};
