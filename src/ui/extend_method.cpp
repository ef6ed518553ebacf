/*
 * Moves a stack of panels by one common shift; the overloads reduce their input to a single depth
 * and pass it to the one that does the work.
 */
#include "ui/extend_method.h"

#include "engine/ui/container.h"

namespace ExtendMethod {
namespace {

using engine::Panel;

std::span<const Ref<Panel>> PanelsOf(const Panel& root)
{
    return root.PanelsWithin();
}

} // namespace

void SetLayerOver(Panel& over, Panel& below)
{
    SetLayerOver(over, PanelsOf(below));
}

void SetLayerOver(Panel& over, std::span<const Ref<Panel>> belowPanels)
{
    // With no panels below, -1 puts the lowest panel at 0, as SetLayerZero needs. Otherwise the
    // search starts from a real depth, so negative ones count too.
    int highest = belowPanels.empty() ? -1 : belowPanels.front()->Depth();
    for (const Ref<Panel>& panel : belowPanels)
        highest = std::max(highest, panel->Depth());
    SetLayerOver(over, highest);
}

void SetLayerOver(Panel& over, int highest)
{
    const std::span<const Ref<Panel>> panels = PanelsOf(over);
    int lowest = over.Depth();
    for (const Ref<Panel>& panel : panels)
        lowest = std::min(lowest, panel->Depth());
    // Depths 5 and 7 over a highest of 10 become 11 and 13.
    for (const Ref<Panel>& panel : panels)
        panel->SetDepth(panel->Depth() - lowest + highest + 1);
}

void SetLayerZero(Panel& over)
{
    SetLayerOver(over, std::span<const Ref<Panel>>{});
}

} // namespace ExtendMethod
