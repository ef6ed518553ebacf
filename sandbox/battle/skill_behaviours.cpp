#include "sandbox/battle/skill_behaviours.h"

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/base/xml.h"
#include "engine/base/zip.h"

#include <optional>

namespace sandbox::battle {

namespace {

using engine::XmlElement;

// The steps that make critical rounds, and the share of the gun's odds that the first adds, one unless it says.
constexpr std::string_view kRaisedOddsStep = "SkillAction_CriticalBullet";
constexpr std::string_view kEveryThirdStep = "SkillAction_CriticalBullet_3th";
constexpr std::string_view kAddedOdds = "addCriRatio";
constexpr float kDefaultAddedOdds = 1;
/// Fragments that take in fragments go no deeper than this.
constexpr int kDeepestFragment = 8;

using Fragments = std::map<std::string, const XmlElement*, std::less<>>;

/// Whether the element is, or carries, a component of that name.
bool Is(const XmlElement& element, std::string_view component)
{
    if (element.kind == component)
        return true;
    for (const std::string& with : engine::Split(element.Value("with"), ' ')) {
        if (with == component)
            return true;
    }
    return false;
}

/// The first step of critical rounds in the element, or in what it takes in.
std::optional<CriticalRefill> RefillIn(const XmlElement& element, const Fragments& fragments, int depth)
{
    if (Is(element, kEveryThirdStep))
        return CriticalRefill{.everyThird = true};
    if (Is(element, kRaisedOddsStep)) {
        const std::string odds = element.Value(kAddedOdds);
        return CriticalRefill{.addedOdds =
                                  odds.empty() ? kDefaultAddedOdds : engine::ParseNumber<float>(odds).value_or(0)};
    }
    if (const auto fragment = fragments.find(element.kind); fragment != fragments.end() && depth < kDeepestFragment) {
        if (std::optional<CriticalRefill> refill = RefillIn(*fragment->second, fragments, depth + 1))
            return refill;
    }
    for (const XmlElement& child : element.children) {
        if (std::optional<CriticalRefill> refill = RefillIn(child, fragments, depth))
            return refill;
    }
    return std::nullopt;
}

} // namespace

CriticalRefills CriticalRefillsIn(std::string_view document)
{
    const XmlElement root = XmlElement::Parse(document, "skill behaviours");
    Fragments fragments;
    for (const XmlElement& child : root.children) {
        if (child.kind == "Fragment")
            fragments.emplace(child.Value("name"), &child);
    }
    CriticalRefills refills;
    for (const XmlElement& child : root.children) {
        if (child.kind != "Template")
            continue;
        if (std::optional<CriticalRefill> refill = RefillIn(child, fragments, 0))
            refills.emplace(child.Value("name"), *refill);
    }
    return refills;
}

CriticalRefills ReadCriticalRefills(const engine::Path& bundles)
{
    const engine::Path bundle = bundles / kSkillBehavioursBundle;
    const std::optional<std::string> archive = engine::Files::Read(bundle);
    if (!archive)
        throw engine::DataError(engine::Format("There is no bundle of skill behaviours at {0}", bundle.string()));
    CriticalRefills refills;
    for (const engine::ZipEntry& entry : engine::ReadZip(*archive)) {
        if (entry.name.ends_with(".xml"))
            refills.merge(CriticalRefillsIn(entry.bytes));
    }
    return refills;
}

} // namespace sandbox::battle
