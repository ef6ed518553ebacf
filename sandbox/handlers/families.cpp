// Families: founding, finding, joining and leaving them, their settings, notices and grades.

#include "engine/base/text.h"
#include "sandbox/family_chat.h"
#include "sandbox/handler.h"

namespace sandbox {

namespace {

constexpr uint32_t kElder = 2;
constexpr uint32_t kCoLeader = 3;
/// Families a page of search results, and in the ranking.
constexpr size_t kFamiliesPerPage = 50;
constexpr size_t kRecommendedFamilies = 10;
constexpr uint32_t kMaxJoinFame = 3000;
/// The tutorial whose content guide row gives the level from which players may join families.
constexpr uint32_t kFamilyTutorial = 15;
/// The letters that the client's fields take.
constexpr size_t kLongestName = 12;
constexpr size_t kLongestDescription = 60;
constexpr size_t kLongestNoticeTitle = 30;
constexpr size_t kLongestNotice = 200;

// Families lie directly in this vector, so adding or removing one can move the others. A Family
// reference or pointer taken earlier must not be used after that.
std::vector<Family>& AllFamilies(World& world)
{
    return world.State<Families>().all;
}

Family& MyFamily(Call& call)
{
    Family* family = FamilyOf(call, call.Me());
    Require(family, "You are not in a family.");
    return *family;
}

FamilyMember& MyMembership(Call& call, Family& family)
{
    // Dereferenced without a check, so the family has to be the caller's own, as MyFamily returns
    // it.
    return *family.Member(call.Me().idx);
}

void RequireManager(const FamilyMember& member)
{
    Require(member.grade > kElder, "Only the family's leader and co-leaders may do that.");
}

uint32_t LevelToJoin(const World& world)
{
    for (const Row& row : world.tables["contents_guide"].Rows()) {
        if (row.Text("CompleteType") == "Tutorial" && row.Number("CompleteValue") == kFamilyTutorial)
            return row.Number("Value");
    }
    // With no such row in the guide the answer is 0, which lets a player of any level join.
    return 0;
}

void RequireSettings(const World& world, uint32_t mark, uint32_t joinType, uint32_t joinFame)
{
    // The returned row is dropped: the lookup is made only so that a mark with no row in the table
    // is refused. Mark 0 is turned down separately, whether or not the table has a row for it.
    world.tables["family_mark"].Get(mark);
    Require(mark != 0, "Choose a mark for the family.");
    Require(joinType == Family::kPublic || joinType == Family::kClosed, "Unknown way of joining.");
    Require(joinFame <= kMaxJoinFame, "The fame asked of new members is too high.");
}

Json FamilyList(Call& call, const std::vector<const Family*>& families)
{
    return ListOf(families, [&](const Family* family) { return FamilyView(call, *family, call.Me().language); });
}

/// By fame, highest first; families of equal fame by age.
std::vector<const Family*> Ranked(World& world)
{
    // Comes before any address is taken: if it adds families, the vector may grow and leave
    // pointers into it dangling.
    MakeRivalFamilies(world);
    std::vector<std::pair<uint32_t, const Family*>> byFame;
    for (const Family& family : AllFamilies(world))
        byFame.emplace_back(FamilyFame(world, family), &family);
    // The sort has to be stable: families are appended as they are founded, so keeping equal ones
    // in stored order is what puts the older first. Fames 500, 900, 500 come out as second, first,
    // third.
    std::ranges::stable_sort(byFame, std::greater{}, &std::pair<uint32_t, const Family*>::first);
    std::vector<const Family*> ranked;
    for (const auto& [fame, family] : byFame)
        ranked.push_back(family);
    return ranked;
}

/// The member-count bands of the advanced search: up to 10, 11 to 20, ..., 41 and more.
bool InBand(size_t members, uint32_t band)
{
    constexpr size_t kBandWidth = 10;
    constexpr uint32_t kLastBand = 5;
    if (band == 0)
        return true;
    // Band 2 gives 11 as the lowest count and 20 as the highest; band 5 starts at 41 and skips the
    // upper limit.
    const size_t lowest = (band - 1) * kBandWidth + 1;
    return members >= lowest && (band == kLastBand || members <= band * kBandWidth);
}

// Every filter has a value that switches it off: an empty keyword, or 0 for member_count, fame and
// join_available. A family must pass all that are on.
bool Matches(World& world, Call& call, const Family& family)
{
    // The name looked for is the one that the player reads.
    const std::string keyword = engine::ToLower(engine::Trim(call.Text("keyword")));
    const std::string name = engine::ToLower(FamilyName(family, call.Me().language));
    if (!keyword.empty() && name.find(keyword) == std::string::npos)
        return false;
    if (!InBand(family.members.size(), call.Number("member_count")))
        return false;
    if (FamilyFame(world, family) < call.Number("fame"))
        return false;
    const uint32_t joinable = call.Number("join_available");
    // 1 keeps the public families, any other value but 0 the closed ones: both sides of the
    // comparison are then false for a closed family, which makes it match.
    return joinable == 0 || (joinable == 1) == (family.joinType == Family::kPublic);
}

void ReplyWithRow(Call& call, const ChatRow& row)
{
    call.reply["family_chat"] = ChatRowView(call, row, call.Me());
}

/// The member whose grade the caller may change, in the caller's own family.
FamilyMember& ManagedMember(Call& call, Family& family)
{
    const FamilyMember& me = MyMembership(call, family);
    RequireManager(me);
    FamilyMember* member = family.Member(call.Get<uint64_t>("family_account_idx"));
    Require(member, "That player is not in your family.");
    Require(member->id != me.id, "You cannot do that to yourself.");
    // Strictly lower: a co-leader, at 3, can act on grades up to 2 but on neither another
    // co-leader nor the leader.
    Require(member->grade < me.grade, "Only a member of a lower grade can be changed.");
    return *member;
}

// Finds and checks the member again from the request, so it needs only the new grade. The grade is
// written before the chat row is added, and the row is about the changed member, not the caller.
void ChangeGrade(Call& call, ChatRowType type, uint32_t grade)
{
    Family& family = MyFamily(call);
    FamilyMember& member = ManagedMember(call, family);
    member.grade = grade;
    ReplyWithRow(call, AddChatRow(call, family, call.Load(member.id), type));
}

/// The member who leads once the leader has gone: the highest grade, and among equals the longest in the family.
void HandOverLeadership(Family& family)
{
    if (family.members.empty() ||
        std::ranges::any_of(family.members, [](const FamilyMember& m) { return m.grade == FamilyMember::kLeader; }))
        return;
    // max_element returns the first of equal elements, and members are appended as they join, so
    // of grades 2, 3, 3 the second member takes over.
    std::ranges::max_element(family.members, std::less{}, &FamilyMember::grade)->grade = FamilyMember::kLeader;
}

} // namespace

SANDBOX_HANDLER(GET_FAMILY_LIST)
{
    std::vector<const Family*> ranked = Ranked(call);
    // resize is used only to shorten: on a shorter list it would add null pointers, which
    // FamilyList dereferences.
    if (ranked.size() > kFamiliesPerPage)
        ranked.resize(kFamiliesPerPage);
    call.reply["family_list"] = FamilyList(call, ranked);
}

SANDBOX_HANDLER(SEARCH_FAMILY)
{
    const uint32_t page = std::max(call.Number("page"), 1u);
    std::vector<const Family*> found;
    for (const Family* family : Ranked(call)) {
        if (Matches(call, call, *family))
            found.push_back(family);
    }
    // Both ends are clamped to the number found. With 120 matches page 3 covers 100 to 119, and
    // page 4, which would begin at 150, gives an empty list instead of iterators past the end.
    const size_t first = std::min(found.size(), (page - 1) * kFamiliesPerPage);
    const size_t last = std::min(found.size(), first + kFamiliesPerPage);
    call.reply["search_family_list"] = FamilyList(call, {found.begin() + first, found.begin() + last});
    call.reply["total_count"] = found.size();
}

SANDBOX_HANDLER(GET_RECOMMEND_FAMILY_LIST)
{
    const Account& me = call.Me();
    const uint32_t maxMembers = call.Constant("family_max_member_count");
    std::vector<const Family*> open;
    for (const Family* family : Ranked(call)) {
        // Families that are closed, full or ask for more fame are dropped before the list is cut
        // to ten, so that they do not use up places.
        if (family->joinType == Family::kPublic && family->members.size() < maxMembers && family->joinFame <= me.fame)
            open.push_back(family);
    }
    if (open.size() > kRecommendedFamilies)
        open.resize(kRecommendedFamilies);
    call.reply["family_list"] = FamilyList(call, open);
}

SANDBOX_HANDLER(GET_FAMILY_INFO)
{
    const Family& family = FamilyById(call, call.Get<uint64_t>("family_idx"));
    call.reply["search_family"] = FamilyView(call, family, call.Me().language);
    call.reply["search_family_member"] = FamilyMembersView(call, family);
}

SANDBOX_HANDLER(MAKE_FAMILY)
{
    Account& me = call.Me();
    Require(!FamilyOf(call, me), "You are already in a family.");
    const std::string name = call.TypedText("family_name", kLongestName);
    Require(!name.empty(), "Give the family a name.");
    // Unique whatever the case, as nicknames are: "Velvet" and "velvet" read as one family in the search.
    Require(std::ranges::none_of(AllFamilies(call),
                                 [&](const Family& f) { return engine::EqualsIgnoringCase(f.name, name); }),
            "There is already a family of that name.");
    const uint32_t mark = call.Number("family_mark_master_id");
    const uint32_t joinType = call.Number("family_join_type");
    const uint32_t joinFame = call.Number("family_join_fame");
    RequireSettings(call, mark, joinType, joinFame);

    Family& family =
        AllFamilies(call).emplace_back(Family{.id = call.NextId(),
                                              .name = name,
                                              .description = call.TypedText("family_desc", kLongestDescription, true),
                                              .mark = mark,
                                              .joinType = joinType,
                                              .joinFame = joinFame});
    family.members.push_back({.id = me.idx, .grade = FamilyMember::kLeader});
}

SANDBOX_HANDLER(CHANGE_FAMILY_INFO)
{
    Family& family = MyFamily(call);
    RequireManager(MyMembership(call, family));
    const uint32_t mark = call.Number("family_mark_master_id");
    const uint32_t joinType = call.Number("family_join_type");
    const uint32_t joinFame = call.Number("family_join_fame");
    // The settings are checked before the first field is written. A raised joinFame applies to
    // those who join later; present members are not tested against it, and the name cannot be
    // changed here.
    RequireSettings(call, mark, joinType, joinFame);
    family.description = call.TypedText("family_desc", kLongestDescription, true);
    family.mark = mark;
    family.joinType = joinType;
    family.joinFame = joinFame;
}

SANDBOX_HANDLER(GET_FAMILY_NOTICE)
{
    const Family& family = MyFamily(call);
    const FamilyNotice& notice = family.notice;
    call.reply["family_notice"] = notice.id == 0 ? Json()
                                                 : JsonObject{{"family_notice_idx", notice.id},
                                                              {"family_idx", family.id},
                                                              {"family_notice_user_nickname", notice.writer},
                                                              {"family_notice_subject", notice.subject},
                                                              {"family_notice_text", notice.text},
                                                              {"family_notice_datetime", notice.written.ToString()}};
}

SANDBOX_HANDLER(ADD_FAMILY_NOTICE)
{
    Family& family = MyFamily(call);
    RequireManager(MyMembership(call, family));
    const std::string text = call.TypedText("family_notice_text", kLongestNotice, true);
    Require(!text.empty(), "Write the notice first.");
    // A family has one notice: the new one, with a fresh id, replaces the old as a whole. The
    // subject may be empty, the text may not.
    family.notice = {.id = call.NextId(),
                     .writer = call.Me().nickname,
                     .subject = call.TypedText("family_notice_subject", kLongestNoticeTitle),
                     .text = text,
                     .written = call.now};
    // Runs the reading handler so that the reply has the same shape as GET_FAMILY_NOTICE gives.
    Handle_GET_FAMILY_NOTICE(call);
}

SANDBOX_HANDLER(JOIN_FAMILY_REQUEST)
{
    Account& me = call.Me();
    Require(!FamilyOf(call, me), "You are already in a family.");
    Family& family = FamilyById(call, call.Get<uint64_t>("family_idx"));
    Require(family.joinType == Family::kPublic, "That family takes no new members.");
    Require(family.members.size() < call.Constant("family_max_member_count"), "That family is full.");
    Require(me.fame >= family.joinFame, "Your fame is too low for that family.");
    Require(me.level >= LevelToJoin(call), "Your level is too low to join a family.");

    // Added at the end, which keeps the list in order of joining; HandOverLeadership relies on
    // that. The grade is left at its default.
    family.members.push_back({.id = me.idx});
    ReplyWithRow(call, AddChatRow(call, family, me, ChatRowType::Joined));
}

SANDBOX_HANDLER(PRMOTE_FAMILY_MEMBER)
{
    Family& family = MyFamily(call);
    const FamilyMember& member = ManagedMember(call, family);
    Require(member.grade < kCoLeader, "A co-leader cannot be promoted further.");
    // The new grade must stay below the caller's: a co-leader, at 3, cannot raise an elder from 2
    // to 3, but the leader can.
    Require(member.grade + 1 < MyMembership(call, family).grade, "You cannot promote a member to your own grade.");
    ChangeGrade(call, ChatRowType::Promote, member.grade + 1);
}

SANDBOX_HANDLER(DEMOTE_FAMILY_MEMBER)
{
    Family& family = MyFamily(call);
    const FamilyMember& member = ManagedMember(call, family);
    Require(member.grade > FamilyMember::kMember, "A member cannot be demoted further.");
    ChangeGrade(call, ChatRowType::Demote, member.grade - 1);
}

SANDBOX_HANDLER(KICK_FAMILY_MEMBER)
{
    Family& family = MyFamily(call);
    // The id is copied because the erase below destroys or overwrites the member that
    // ManagedMember refers to.
    const uint64_t expelled = ManagedMember(call, family).id;
    std::erase_if(family.members, [&](const FamilyMember& member) { return member.id == expelled; });
    ReplyWithRow(call, AddChatRow(call, family, call.Load(expelled), ChatRowType::Kick));
}

SANDBOX_HANDLER(LEAVE_FAMILY)
{
    Account& me = call.Me();
    Family& family = MyFamily(call);
    // The client still needs the family it leaves to announce that: the reply keeps the family as it was.
    call.reply["family"] = FamilyView(call, family, call.Me().language);
    call.reply["family_member"] = FamilyMembersView(call, family);

    std::erase_if(family.members, [&](const FamilyMember& member) { return member.id == me.idx; });
    ReplyWithRow(call, AddChatRow(call, family, me, ChatRowType::Left));
    // Runs after the caller is gone from the list, or the old leader would still be found and
    // nothing would change.
    HandOverLeadership(family);
    // Last, because family refers to an element that this erases. The id is copied into the lambda
    // since erase_if shifts elements while it runs, and family.id could then belong to another
    // family.
    if (family.members.empty())
        std::erase_if(AllFamilies(call), [id = family.id](const Family& f) { return f.id == id; });
}

} // namespace sandbox
