/*
 * Turns the English text of a refusal into Korean, and leaves it alone for every other language. A
 * message is first looked up whole in a sorted table of sentences; failing that, it is matched
 * against patterns with numbered places, whose names are taken out and put into the Korean
 * sentence. The English text is thus the key: rewording a refusal where it is thrown, without
 * changing it here, makes Korean players see English. A message that matches nothing is returned
 * unchanged.
 */
#include "sandbox/refusal_texts.h"

#include "engine/base/format.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace sandbox {
namespace {

// One English text and its Korean counterpart, used for whole sentences and for single names. The
// sentences are ordered by character code, not as a dictionary would: a space comes before a full
// stop, so "You do not have that skin." stands before "You do not have that."
struct Wording {
    std::string_view english, korean;
};

// Sorted by the English, which the refusals are written in.
constexpr std::array kWordings = std::to_array<Wording>({
    {"A co-leader cannot be promoted further.", "부패밀리장은 더 올릴 수 없습니다."},
    {"A member cannot be demoted further.", "멤버는 더 내릴 수 없습니다."},
    {"A name has letters and digits only.", "이름에는 글자와 숫자만 쓸 수 있습니다."},
    {"A wildcard becomes only guns of its own grade.", "와일드카드는 같은 등급의 총으로만 바꿀 수 있습니다."},
    {"Add-ons of that grade cannot be given.", "그 등급의 부품은 줄 수 없습니다."},
    {"Another box is being opened.", "다른 상자를 여는 중입니다."},
    {"Buy at least one.", "하나 이상 사세요."},
    {"Choose a gun for every wildcard.", "와일드카드마다 총을 고르세요."},
    {"Choose a mark for the family.", "패밀리 마크를 고르세요."},
    {"Choose at least one gun.", "총을 하나 이상 고르세요."},
    {"Choose something to give.", "줄 것을 고르세요."},
    {"Collect the waiting reward first.", "기다리는 보상을 먼저 받으세요."},
    {"Each gun takes at least one card.", "총마다 카드가 하나 이상 필요합니다."},
    {"Enter a name.", "이름을 입력하세요."},
    {"Fill the places from the first.", "첫 자리부터 채우세요."},
    {"Give at least one copy.", "하나 이상 주세요."},
    {"Give the family a name.", "패밀리 이름을 정하세요."},
    {"Guns of that grade cannot be given.", "그 등급의 총은 줄 수 없습니다."},
    {"No more mission rewards today.", "오늘은 미션 보상을 더 받을 수 없습니다."},
    {"Nobody has signed in yet.", "아직 아무도 로그인하지 않았습니다."},
    {"Nothing is worn there.", "그 자리에는 착용한 것이 없습니다."},
    {"On this day the guns are yours to choose.", "오늘은 원하는 총을 고를 수 있습니다."},
    {"Only a member of a lower grade can be changed.", "자신보다 낮은 등급의 멤버만 바꿀 수 있습니다."},
    {"Only common and rare guns can be asked for.", "일반 등급과 희귀 등급의 총만 요청할 수 있습니다."},
    {"Only text can be sent that way.", "그렇게는 글만 보낼 수 있습니다."},
    {"Only the challenger can call it off.", "도전한 사람만 취소할 수 있습니다."},
    {"Only the family's leader and co-leaders may do that.", "패밀리장과 부패밀리장만 할 수 있습니다."},
    {"Points cannot be taken back.", "포인트는 되돌릴 수 없습니다."},
    {"Send at least one member.", "조직원을 한 명 이상 보내세요."},
    {"That accessory is at its highest level.", "그 액세서리는 최고 레벨입니다."},
    {"That accessory is for another character.", "다른 캐릭터의 액세서리입니다."},
    {"That add-on is at its highest level.", "그 부품은 최고 레벨입니다."},
    {"That add-on is on a gun already.", "그 부품은 이미 총에 달려 있습니다."},
    {"That battle has not ended yet.", "그 전투는 아직 끝나지 않았습니다."},
    {"That battle was called off before it began.", "그 전투는 시작하기 전에 취소되었습니다."},
    {"That battle was never fought.", "그 전투는 치러진 적이 없습니다."},
    {"That box cannot be opened yet.", "그 상자는 아직 열 수 없습니다."},
    {"That box has not been started.", "그 상자는 아직 열기 시작하지 않았습니다."},
    {"That box is already open or opening.", "그 상자는 이미 열렸거나 열리는 중입니다."},
    {"That box is still locked.", "그 상자는 아직 잠겨 있습니다."},
    {"That car is at its highest level.", "그 차는 최고 레벨입니다."},
    {"That challenge has no reward waiting.", "그 도전에는 기다리는 보상이 없습니다."},
    {"That challenge has run out.", "그 도전은 기한이 지났습니다."},
    {"That challenge is no longer open.", "그 도전은 이미 마감되었습니다."},
    {"That challenge is over.", "그 도전은 끝났습니다."},
    {"That character is at its highest level.", "그 캐릭터는 최고 레벨입니다."},
    {"That code has been used already.", "이미 사용한 쿠폰입니다."},
    {"That code means nothing to us.", "알 수 없는 쿠폰 번호입니다."},
    {"That costume is not for them.", "그 캐릭터의 의상이 아닙니다."},
    {"That exchange is closed.", "그 교환은 닫혀 있습니다."},
    {"That family is full.", "그 패밀리는 인원이 가득 찼습니다."},
    {"That family no longer exists.", "그 패밀리는 더 이상 없습니다."},
    {"That family takes no new members.", "그 패밀리는 새 멤버를 받지 않습니다."},
    {"That gun is at its highest level.", "그 총은 최고 레벨입니다."},
    {"That hideout opens in a higher league.", "그 아지트는 더 높은 리그에서 열립니다."},
    {"That is all for today.", "오늘은 여기까지입니다."},
    {"That is more cards than the wildcard gives.", "와일드카드가 주는 것보다 많은 카드입니다."},
    {"That is more than the family takes today.", "오늘 패밀리가 받을 수 있는 양을 넘었습니다."},
    {"That is not on sale in your league yet.", "지금 리그에서는 아직 팔지 않습니다."},
    {"That is not the challenge you fought.", "치른 도전이 아닙니다."},
    {"That is not the next level of the collection.", "컬렉션의 다음 레벨이 아닙니다."},
    {"That is not the step you fought.", "치른 단계가 아닙니다."},
    {"That is sold in the store only.", "스토어에서만 판매합니다."},
    {"That is too many at once.", "한 번에 너무 많습니다."},
    {"That job cannot be started now.", "지금은 그 일을 시작할 수 없습니다."},
    {"That job has not finished.", "그 일은 아직 끝나지 않았습니다."},
    {"That job is not running.", "그 일은 진행 중이 아닙니다."},
    {"That login already has an account.", "그 로그인에는 이미 계정이 있습니다."},
    {"That login is too long.", "로그인 정보가 너무 깁니다."},
    {"That login leads to another account.", "그 로그인은 다른 계정으로 이어집니다."},
    {"That mail has expired.", "기한이 지난 우편입니다."},
    {"That mail is not in your mailbox.", "우편함에 없는 우편입니다."},
    {"That member brings no bingo cards.", "그 조직원은 빙고 카드가 없습니다."},
    {"That member is at the highest level.", "그 조직원은 최고 레벨입니다."},
    {"That member is busy.", "그 조직원은 일하는 중입니다."},
    {"That message is not in your family's chat.", "패밀리 채팅에 없는 메시지입니다."},
    {"That name is taken.", "이미 쓰이는 이름입니다."},
    {"That name is too long.", "이름이 너무 깁니다."},
    {"That offer is over; look at today's.", "끝난 상품입니다. 오늘의 상품을 확인하세요."},
    {"That package holds more than a delivery can carry.", "한 번에 받을 수 있는 것보다 많이 든 패키지입니다."},
    {"That package is sold out.", "매진된 패키지입니다."},
    {"That player is not in your battle.", "같은 전투에 있는 플레이어가 아닙니다."},
    {"That player is not in your family.", "같은 패밀리의 플레이어가 아닙니다."},
    {"That request is closed.", "마감된 요청입니다."},
    {"That row has been paid.", "이미 보상을 받은 줄입니다."},
    {"That row is not complete.", "아직 완성되지 않은 줄입니다."},
    {"That skin is for another car.", "다른 차의 스킨입니다."},
    {"That slot is empty.", "빈 슬롯입니다."},
    {"That slot is locked.", "잠긴 슬롯입니다."},
    {"That slot opens at a higher gun level.", "총 레벨이 더 높아야 열리는 슬롯입니다."},
    {"That spot is still locked.", "그 스팟은 아직 잠겨 있습니다."},
    {"That story step cannot be played.", "그 스토리 단계는 플레이할 수 없습니다."},
    {"That talent cannot take so many points.", "그 재능에는 그만큼 포인트를 쓸 수 없습니다."},
    {"That talent is still locked.", "그 재능은 아직 잠겨 있습니다."},
    {"That transaction has paid for another order.", "그 결제는 다른 주문에 쓰였습니다."},
    {"That wildcard is for guns of another rarity.", "다른 등급의 총을 위한 와일드카드입니다."},
    {"The board is not complete.", "빙고판이 아직 완성되지 않았습니다."},
    {"The box has been opened enough today.", "오늘은 그 상자를 더 열 수 없습니다."},
    {"The call's time is not the server's.", "요청 시각이 서버 시각과 맞지 않습니다."},
    {"The challenge needs a gun in every slot.", "도전하려면 모든 슬롯에 총이 있어야 합니다."},
    {"The clock only goes forwards.", "시계는 앞으로만 갑니다."},
    {"The collection is not complete yet.", "컬렉션이 아직 완성되지 않았습니다."},
    {"The crew cannot rise any higher.", "조직은 더 성장할 수 없습니다."},
    {"The crew needs more experience first.", "조직에 경험치가 더 필요합니다."},
    {"The fame asked of new members is too high.", "새 멤버에게 요구하는 명성이 너무 높습니다."},
    {"The game has no such language.", "지원하지 않는 언어입니다."},
    {"The minutes are a number.", "분은 숫자여야 합니다."},
    {"The mission is not complete.", "미션을 아직 완료하지 않았습니다."},
    {"The receipt belongs to no order.", "어느 주문에도 속하지 않은 영수증입니다."},
    {"The receipt cannot be read.", "영수증을 읽을 수 없습니다."},
    {"The receipt is for another order.", "다른 주문의 영수증입니다."},
    {"The receipt is for another product.", "다른 상품의 영수증입니다."},
    {"The receipt is not genuine.", "위조된 영수증입니다."},
    {"The receipt names no order.", "주문이 적혀 있지 않은 영수증입니다."},
    {"The server cannot read the request.", "서버가 요청을 읽을 수 없습니다."},
    {"The session has ended.", "세션이 끝났습니다."},
    {"The shop does not sell that.", "상점에서 팔지 않는 것입니다."},
    {"The slot is a number.", "슬롯은 숫자여야 합니다."},
    {"The sponsor has chosen today's guns.", "후원사가 오늘의 총을 이미 정했습니다."},
    {"The spot's condition is not met yet.", "스팟의 조건을 아직 채우지 못했습니다."},
    {"The story box is not ready yet.", "스토리 상자가 아직 준비되지 않았습니다."},
    {"The story box needs a star.", "스토리 상자를 열려면 별이 필요합니다."},
    {"The story has no further step there.", "스토리에 그다음 단계가 없습니다."},
    {"There are no more challenge rewards today.", "오늘은 도전 보상을 더 받을 수 없습니다."},
    {"There are no replays left today.", "오늘 남은 다시 하기가 없습니다."},
    {"There are not that many left.", "남은 수량이 그만큼 없습니다."},
    {"There are too few bingo cards for a board.", "빙고판을 만들기에는 빙고 카드가 모자랍니다."},
    {"There is already a family of that name.", "같은 이름의 패밀리가 이미 있습니다."},
    {"There is no login to move the account to.", "계정을 옮길 로그인이 없습니다."},
    {"There is no map for the table battle.", "테이블 전투의 맵이 없습니다."},
    {"There is no story box.", "스토리 상자가 없습니다."},
    {"There is no such battle.", "그런 전투는 없습니다."},
    {"There is no such challenge today.", "오늘은 그런 도전이 없습니다."},
    {"There is no such challenge.", "그런 도전은 없습니다."},
    {"There is no such difficulty.", "그런 난이도는 없습니다."},
    {"There is no such exchange.", "그런 교환은 없습니다."},
    {"There is no such job.", "그런 일은 없습니다."},
    {"There is no such player.", "그런 플레이어는 없습니다."},
    {"There is no such product.", "그런 상품은 없습니다."},
    {"There is no such row.", "그런 줄은 없습니다."},
    {"There is no such slot.", "그런 슬롯은 없습니다."},
    {"There is no such talent page.", "그런 재능 페이지는 없습니다."},
    {"There is no such tutorial.", "그런 튜토리얼은 없습니다."},
    {"There is no tutorial battle to win a box in.", "상자를 얻을 튜토리얼 전투가 없습니다."},
    {"There is nothing to draw from.", "뽑을 것이 없습니다."},
    {"There is nothing to exchange.", "교환할 것이 없습니다."},
    {"This account is not being withdrawn.", "탈퇴 중인 계정이 아닙니다."},
    {"This account is not dormant.", "휴면 계정이 아닙니다."},
    {"This call has been made before with another request.", "같은 요청 번호로 다른 요청이 이미 왔습니다."},
    {"This call names another account than its session.", "세션과 다른 계정을 가리키는 요청입니다."},
    {"This tutorial battle's box has been given.", "이 튜토리얼 전투의 상자는 이미 받았습니다."},
    {"Today's reward is yours already.", "오늘의 보상은 이미 받았습니다."},
    {"Unknown way of joining.", "알 수 없는 가입 방법입니다."},
    {"Write something first.", "먼저 내용을 쓰세요."},
    {"Write the notice first.", "먼저 공지를 쓰세요."},
    {"You already have that.", "이미 가지고 있습니다."},
    {"You are already in a family.", "이미 패밀리에 있습니다."},
    {"You are not in a family.", "패밀리에 속해 있지 않습니다."},
    {"You cannot ask the family for guns again yet.", "아직 패밀리에 총을 다시 요청할 수 없습니다."},
    {"You cannot do that to yourself.", "자신에게는 할 수 없습니다."},
    {"You cannot give to your own request.", "자신의 요청에는 줄 수 없습니다."},
    {"You cannot promote a member to your own grade.", "멤버를 자신과 같은 등급으로 올릴 수 없습니다."},
    {"You cannot take up your own challenge.", "자신의 도전은 받을 수 없습니다."},
    {"You did not fight in that battle.", "그 전투에 참가하지 않았습니다."},
    {"You do not have that car.", "가지고 있지 않은 차입니다."},
    {"You do not have that character.", "가지고 있지 않은 캐릭터입니다."},
    {"You do not have that costume.", "가지고 있지 않은 의상입니다."},
    {"You do not have that gun.", "가지고 있지 않은 총입니다."},
    {"You do not have that many talent points.", "재능 포인트가 그만큼 없습니다."},
    {"You do not have that skin.", "가지고 있지 않은 스킨입니다."},
    {"You do not have that.", "가지고 있지 않습니다."},
    {"You have every reward of this schedule.", "이 일정의 보상을 모두 받았습니다."},
    {"You have fought no such battle.", "그런 전투를 치른 적이 없습니다."},
    {"You have given as many as you may to this request.", "이 요청에 줄 수 있는 만큼 모두 주었습니다."},
    {"You have given as many guns as you may today.", "오늘 줄 수 있는 총을 모두 주었습니다."},
    {"You have no battle to start.", "시작할 전투가 없습니다."},
    {"You have too few of the sponsor's guns.", "후원사의 총이 모자랍니다."},
    {"You must keep one copy of everything you give.", "주는 것마다 하나는 남겨야 합니다."},
    {"You need a spare copy of that gun.", "그 총이 하나 더 있어야 합니다."},
    {"You need more stars to open the box.", "상자를 열려면 별이 더 필요합니다."},
    {"Your account has been made already. The game will restart and go into it.",
     "계정이 이미 만들어졌습니다. 게임을 다시 시작하여 그 계정으로 들어갑니다."},
    {"Your fame is too low for that family.", "그 패밀리에 들어가기에는 명성이 모자랍니다."},
    {"Your level is too low for that challenge.", "그 도전을 하기에는 레벨이 모자랍니다."},
    {"Your level is too low for that.", "레벨이 모자랍니다."},
    {"Your level is too low to join a family.", "패밀리에 들어가기에는 레벨이 모자랍니다."},
});
// Found by a binary search, so a wording put out of order would be found no more.
static_assert(std::ranges::is_sorted(kWordings, {}, &Wording::english));

/// What a refusal names in its text, such as the currency that is short.
constexpr std::array kNames = std::to_array<Wording>({
    {"gems", "보석"},
    {"gold", "골드"},
    {"dirty money", "검은 돈"},
    {"withdrawing", "탈퇴 중"},
    {"suspended", "정지된"},
    {"banned", "이용이 제한된"},
    {"dormant", "휴면"},
});

/// Refusals that carry names of their own, such as the member of the request that could not be read: each `{N}`
/// of the English stands for a name, which the Korean puts where its grammar wants it.
struct Pattern {
    // The English needs at least one place, or it never matches. Its places must be numbered from
    // 0 in the order they stand, because names are collected by position and the digits in the
    // English are not read. Two places also need some text between them, or the first would take a
    // single character.
    std::string_view english, korean;
};

// Tried from the top, and the first match wins, so a broad pattern placed early would hide a
// narrower one after it. A sentence that the table above holds never gets here.
constexpr std::array kPatterns = std::to_array<Pattern>({
    {"Not enough {0}.", "{0}이(가) 모자랍니다."},
    {"This account is {0}.", "{0} 계정입니다."},
    {"The request's {0} is not a whole number.", "요청의 {0} 값이 정수가 아닙니다."},
    {"The request's {0} makes no sense.", "요청의 {0} 값을 알 수 없습니다."},
    {"The {0} is longer than {1} letters.", "{0}이(가) {1}자보다 깁니다."},
    {"The {0} holds a character that it may not.", "{0}에 쓸 수 없는 문자가 있습니다."},
    {"There is no {0} with {1}.", "{0}에 {1}인 항목이 없습니다."},
    {"The sandbox does not answer {0}.", "서버가 {0} 요청에 답하지 않습니다."},
});

// Gives the Korean for a name, or the name itself when it is not listed, as with a field of the
// request. The result points either at a constant or at the caller's text, so it is valid only as
// long as that text.
std::string_view KoreanName(std::string_view english)
{
    // A plain search from the front, because these few names, unlike the sentences, are not kept
    // sorted: "dirty money" stands after "gold".
    const auto found = std::ranges::find(kNames, english, &Wording::english);
    return found == kNames.end() ? english : found->korean;
}

/// The names that fill the pattern's places in the message, or nothing when the message is not of that pattern. Each
/// name is at least one letter long, and the last runs up to the pattern's end.
std::optional<std::vector<std::string_view>> NamesIn(std::string_view message, std::string_view pattern)
{
    // Serves both as "not found" and, as a length for substr, as "up to the end".
    constexpr auto kNone = std::string_view::npos;
    size_t hole = pattern.find('{');
    // The text before the first place must open the message. A pattern without places is refused
    // here too, so a result always holds at least one name, which the caller relies on when it
    // takes the first.
    if (hole == kNone || !message.starts_with(pattern.substr(0, hole)))
        return std::nullopt;
    std::vector<std::string_view> names;
    // The opening text is the same in both strings, so the first name starts in the message where
    // the first place starts in the pattern. From here on the two positions drift apart: `at`
    // walks the message and `hole` the pattern.
    size_t at = hole;
    // Take "The name is longer than 20 letters." and the pattern "The {0} is longer than {1}
    // letters.": the first name starts at 4, and " is longer than " is found at 8, which gives
    // "name". The second starts at 24, and " letters." closes the message from 26, which gives
    // "20".
    while (hole != kNone) {
        // The fixed text after a place starts behind its closing brace. Every place must have one:
        // without it, find gives npos, and adding one wraps round to 0, the start of the pattern.
        const size_t literal = pattern.find('}', hole) + 1;
        const size_t nextHole = pattern.find('{', literal);
        // The fixed text between this place and the next or, after the last place, all that is
        // left of the pattern.
        const std::string_view next = pattern.substr(literal, nextHole == kNone ? kNone : nextHole - literal);
        // Between two places, the first occurrence of the fixed text ends the name, so an earlier
        // name is as short as it can be: "There is no gun with code with 5." splits into "gun" and
        // "code with 5". The last place is matched from the message's end instead. Its size check
        // keeps the name from being empty: "This account is ." has 17 letters, and 16 + 1 is not
        // less than that.
        size_t found = kNone;
        if (nextHole != kNone)
            found = message.find(next, at + 1);
        else if (message.size() > at + next.size() && message.ends_with(next))
            found = message.size() - next.size();
        // One piece of fixed text that is missing rules out the whole pattern, and the names found
        // so far are dropped.
        if (found == kNone)
            return std::nullopt;
        // The names are views into the message, not copies, so the message must outlive the
        // result.
        names.push_back(message.substr(at, found - at));
        // Moves past the fixed text in the message, so that the next name starts right behind it.
        at = found + next.size();
        hole = nextHole;
    }
    return names;
}

} // namespace

// Always returns a string of its own, so the result does not depend on how long the message lives.
std::string RefusalText(std::string_view message, std::string_view language)
{
    // The comparison is exact: "ko" is translated, while "en", "KO" or an empty language gets the
    // English.
    if (language != "ko")
        return std::string{message};
    // Whole sentences must be tried before patterns. "This account is not dormant." would also fit
    // "This account is {0}.", with "not dormant" as the name, and come out half translated.
    const auto found = std::ranges::lower_bound(kWordings, message, {}, &Wording::english);
    // The search gives the first sentence that is not smaller than the message, which need not be
    // the message itself. "Not enough gold." lands on "Nothing is worn there.", so the texts have
    // to be compared. A message greater than every sentence lands on the end, which may not be
    // read.
    if (found != kWordings.end() && found->english == message)
        return std::string{found->korean};
    for (const Pattern& pattern : kPatterns) {
        // An empty result means that the pattern does not fit, and the loop goes on to the next
        // one.
        if (const auto names = NamesIn(message, pattern.english)) {
            // Only the first name is looked up in Korean: "Not enough gems." gives "gems", which
            // becomes "보석". A pattern whose second name needs translating would need a change
            // here.
            std::vector<engine::FormatArgument> arguments{KoreanName(names->front())};
            // The remaining names go in as they were found, such as the 20 of a length limit. With
            // a single name the range is empty and nothing is added.
            arguments.insert(arguments.end(), names->begin() + 1, names->end());
            // The number of names is known only at run time, hence a list of arguments. Their
            // numbers follow the English order, and the Korean may put them where it likes: "name"
            // and "20" give "name이(가) 20자보다 깁니다."
            return engine::FormatList(pattern.korean, arguments);
        }
    }
    // The sandbox's own faults, which only a developer meets, stay as they were written.
    return std::string{message};
}

} // namespace sandbox
