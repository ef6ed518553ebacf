#include "sandbox/battle/skill_behaviours.h"

#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/text.h"
#include "engine/base/xml.h"
#include "engine/base/zip.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace sandbox::battle {

namespace {

using engine::XmlElement;

// The steps that make critical rounds, and the share of the gun's odds that the first adds, one unless it says.
constexpr std::string_view kRaisedOddsStep = "SkillAction_CriticalBullet";
constexpr std::string_view kEveryThirdStep = "SkillAction_CriticalBullet_3th";
constexpr std::string_view kAddedOdds = "addCriRatio";
constexpr float kDefaultAddedOdds = 1;
// The component of a chain object whose strikes are a skill's, the step attribute that names the object it throws,
// and the jumps of an object that gives no count.
constexpr std::string_view kSkillChainObject = "FireChainStrayBulletSkill";
constexpr std::string_view kChainObjectName = "chainObjectName";
constexpr std::string_view kChainCount = "chainCount";
constexpr int32_t kDefaultChainCount = 1;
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

/// The first element in the element, or in what it takes in, for which `found` is true.
template <typename Found>
const XmlElement* FirstIn(const XmlElement& element, const Fragments& fragments, int depth, const Found& found)
{
    if (found(element))
        return &element;
    if (const auto fragment = fragments.find(element.kind); fragment != fragments.end() && depth < kDeepestFragment) {
        if (const XmlElement* inside = FirstIn(*fragment->second, fragments, depth + 1, found))
            return inside;
    }
    for (const XmlElement& child : element.children) {
        if (const XmlElement* inside = FirstIn(child, fragments, depth, found))
            return inside;
    }
    return nullptr;
}

Fragments FragmentsOf(const XmlElement& root)
{
    Fragments fragments;
    for (const XmlElement& child : root.children) {
        if (child.kind == "Fragment")
            fragments.emplace(child.Value("name"), &child);
    }
    return fragments;
}

/// Calls `each` with every template of the document and the fragments that templates may take in.
template <typename Each>
void EachTemplate(std::string_view document, const std::string& what, const Each& each)
{
    const XmlElement root = XmlElement::Parse(document, what);
    const Fragments fragments = FragmentsOf(root);
    for (const XmlElement& child : root.children) {
        if (child.kind == "Template")
            each(child, fragments);
    }
}

/// The XML documents of a bundle among `bundles`.
std::vector<std::string> DocumentsOf(const engine::Path& bundles, std::string_view name, std::string_view what)
{
    const engine::Path bundle = bundles / std::string(name);
    const std::optional<std::string> archive = engine::Files::Read(bundle);
    if (!archive)
        throw engine::DataError(engine::Format("There is no bundle of {0} at {1}", what, bundle.string()));
    std::vector<std::string> documents;
    for (const engine::ZipEntry& entry : engine::ReadZip(*archive)) {
        if (entry.name.ends_with(".xml"))
            documents.push_back(entry.bytes);
    }
    return documents;
}

} // namespace

CriticalRefills CriticalRefillsIn(std::string_view document)
{
    CriticalRefills refills;
    EachTemplate(document, "skill behaviours", [&](const XmlElement& skill, const Fragments& fragments) {
        if (std::optional<CriticalRefill> refill = RefillIn(skill, fragments, 0))
            refills.emplace(skill.Value("name"), *refill);
    });
    return refills;
}

CriticalRefills ReadCriticalRefills(const engine::Path& bundles)
{
    CriticalRefills refills;
    for (const std::string& document : DocumentsOf(bundles, kSkillBehavioursBundle, "skill behaviours"))
        refills.merge(CriticalRefillsIn(document));
    return refills;
}

std::map<std::string, int32_t, std::less<>> ChainJumpsIn(std::string_view document)
{
    std::map<std::string, int32_t, std::less<>> jumps;
    EachTemplate(document, "battle components", [&](const XmlElement& object, const Fragments& fragments) {
        const XmlElement* chain =
            FirstIn(object, fragments, 0, [](const XmlElement& element) { return Is(element, kSkillChainObject); });
        if (!chain)
            return;
        const std::string count = chain->Value(kChainCount);
        jumps.emplace(object.Value("name"), count.empty()
                                                ? kDefaultChainCount
                                                : std::max(0, engine::ParseNumber<int32_t>(count).value_or(0)));
    });
    return jumps;
}

ChainStrikes ChainStrikesIn(std::string_view document, const std::map<std::string, int32_t, std::less<>>& jumps)
{
    ChainStrikes strikes;
    EachTemplate(document, "skill behaviours", [&](const XmlElement& skill, const Fragments& fragments) {
        const XmlElement* thrower = FirstIn(skill, fragments, 0, [&](const XmlElement& element) {
            return jumps.contains(element.Value(kChainObjectName));
        });
        if (!thrower)
            return;
        // A jump never strikes the car it leaves, so a car is struck at most every other strike of the chain's
        // first strike and its jumps.
        const int32_t chainStrikes = 1 + jumps.find(thrower->Value(kChainObjectName))->second;
        strikes.emplace(skill.Value("name"), (chainStrikes + 1) / 2);
    });
    return strikes;
}

ChainStrikes ReadChainStrikes(const engine::Path& bundles)
{
    std::map<std::string, int32_t, std::less<>> jumps;
    for (const std::string& document : DocumentsOf(bundles, kBattleComponentsBundle, "battle components"))
        jumps.merge(ChainJumpsIn(document));
    ChainStrikes strikes;
    for (const std::string& document : DocumentsOf(bundles, kSkillBehavioursBundle, "skill behaviours"))
        strikes.merge(ChainStrikesIn(document, jumps));
    return strikes;
}

} // namespace sandbox::battle
