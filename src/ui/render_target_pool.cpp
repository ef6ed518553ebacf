/*
 * Hands out render targets of the screen's size and takes them back for reuse. Lending moves a
 * target from the queue to the used list, and restoring finds it there by ID and moves it back.
 * ClearAll empties both lists but lets the ID counter run on, so restoring a target from before it
 * finds no match and does nothing.
 */
#include "ui/render_target_pool.h"

#include "engine/device/screen.h"

namespace {

Global<std::deque<Shared<RenderTarget>>> renderTargetQueue;
Global<std::vector<Shared<RenderTarget>>> usedRenderTarget;
Global<uint32_t> targetsMade;

bool FitsScreen(const engine::Texture& texture)
{
    return texture.Width() == engine::Screen::Width() && texture.Height() == engine::Screen::Height();
}

} // namespace

Shared<RenderTarget> RenderTargetPool::GetRenderTexture()
{
    // The window may have changed size since they were made.
    std::erase_if(*renderTargetQueue, [](const auto& target) { return !FitsScreen(*target->renderTexture); });
    // Lent targets are not checked above, so one of an old size is dropped at the next request
    // after its return.
    if (renderTargetQueue->empty()) {
        const auto texture = Make<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height());
        renderTargetQueue->push_back(Make<RenderTarget>({(*targetsMade)++, texture}));
    }
    usedRenderTarget->push_back(renderTargetQueue->front());
    renderTargetQueue->pop_front();
    return usedRenderTarget->back();
}

void RenderTargetPool::RestoreRenderTexture(const Shared<RenderTarget>& target)
{
    if (target)
        RestoreRenderTexture(target->ID);
}

void RenderTargetPool::RestoreRenderTexture(uint32_t id)
{
    const auto used = std::ranges::find(*usedRenderTarget, id, [](const auto& target) { return target->ID; });
    if (used == usedRenderTarget->end())
        return;
    renderTargetQueue->push_back(*used);
    usedRenderTarget->erase(used);
}

void RenderTargetPool::ClearAll()
{
    renderTargetQueue->clear();
    usedRenderTarget->clear();
}
