// The publisher's web pages, in the language that the address asks for.

#include "engine/base/format.h"
#include "engine/base/text.h"
#include "sandbox/handler.h"

namespace sandbox {

namespace {

// Wraps finished markup in a page. The body goes in as it is, so a caller that builds it from data
// must hand over valid HTML.
std::string Html(std::string_view body)
{
    // The charset has to be declared because many bodies hold Korean as UTF-8, which a browser
    // might otherwise read in another encoding.
    return engine::Format("<!doctype html><html><head><meta charset=\"utf-8\"></head><body>{0}</body></html>", body);
}

// Picks one of two bodies, then hands it to the overload above. Only the exact value "ko" gives
// Korean: "lang=en", "lang=KO" and an address without "lang" all give English.
std::string Html(const Query& query, std::string_view korean, std::string_view english)
{
    const auto language = query.find("lang");
    return Html(language != query.end() && language->second == "ko" ? korean : english);
}

// Shared by two addresses below, so that both show the same news. Each text's link carries its own
// "lang", or the notice behind it would open in English for a Korean reader.
std::string Notices(const Query& query)
{
    return Html(query,
                "<h2>도시에 오신 것을 환영합니다</h2><p>총을 모으고, 차를 고르고, 패밀리와 함께 거리를 차지하세요.</p>"
                "<h2>첫 번째 시즌 개막</h2><p>리그마다 새로운 총과 차가 기다립니다.</p><a "
                "href=\"/notice?lang=ko\">자세히 보기</a>"
                "<h2>연습 서버 안내</h2><p>지금 접속한 곳은 이 컴퓨터에서 돌아가는 연습 서버입니다. 결제는 일어나지 "
                "않습니다.</p>",
                "<h2>Welcome to the city</h2><p>Collect guns, pick your ride and take the streets with your family.</p>"
                "<h2>Season one has begun</h2><p>Every league unlocks new guns and cars.</p><a "
                "href=\"/notice?lang=en\">Read more</a>"
                "<h2>About this server</h2><p>You are playing on stand-in servers on this machine. Nothing costs real "
                "money.</p>");
}

} // namespace

SANDBOX_PAGE("/lobbylist")
{
    return Notices(query);
}

SANDBOX_PAGE("/list")
{
    return Notices(query);
}

SANDBOX_PAGE("/notice")
{
    return Html(
        query,
        "<h2>첫 번째 시즌</h2><p>명성을 쌓아 리그를 올라가세요. 시즌이 끝나면 순위에 따라 보상이 지급됩니다.</p>",
        "<h2>Season one</h2><p>Earn fame to climb the leagues. When the season ends, you are paid by rank.</p>");
}

SANDBOX_PAGE("/community")
{
    return Html(query,
                "<h2>자유 게시판</h2><p><b>베라</b>: 좋아하는 총 말고 자주 쓰는 총의 레벨을 올리세요.</p>"
                "<p><b>더치</b>: 패밀리에서 드라이버 구합니다. 시끄러운 거 좋아하시는 분.</p>"
                "<p><b>미나</b>: 엔진을 먼저 노리세요!</p>",
                "<h2>Garage talk</h2><p><b>Vera</b>: Level the gun you use, not the one you like.</p>"
                "<p><b>Dutch</b>: Family looking for a driver. Must enjoy loud noises.</p>"
                "<p><b>Mina</b>: Aim for the engine first!</p>");
}

/// The board of the gun whose forum id is "c1code".
SANDBOX_PAGE("/forum/list")
{
    const auto code = query.find("c1code");
    // A missing code and one that is not a number both become 0, so a bad address goes through the
    // same search as a good one.
    const uint32_t forum = code == query.end() ? 0 : engine::ParseNumber<uint32_t>(code->second).value_or(0);
    // With "c1code=7" this asks for the rows of forum 7 at level 1. The level keeps the rows of
    // the gun's other levels out, as only its name is needed.
    const auto guns = world.tables["gun_client"].Where({{"GunForumID", forum}, {"Level", 1}});
    // This must come before front(), which may not be called on an empty result.
    if (guns.empty())
        return Html(query, "<h2>총기 게시판</h2><p>아직 이 총에 대한 글이 없습니다.</p>",
                    "<h2>Gun forum</h2><p>Nobody has written about this gun yet.</p>");
    const std::string& name = guns.front()->Text("Name");
    // Both texts are formatted before one is chosen. {0} stands twice in each, and one argument
    // fills both places.
    return Html(query,
                engine::Format("<h2>{0} 게시판</h2><p><b>미나</b>: {0}는 레벨을 올릴수록 손에 붙어요.</p>"
                               "<p><b>더치</b>: 부품 슬롯부터 채우세요.</p>",
                               name),
                engine::Format("<h2>The {0} board</h2><p><b>Mina</b>: The {0} gets better every level you give "
                               "it.</p><p><b>Dutch</b>: Fill its add-on slots before anything else.</p>",
                               name));
}

SANDBOX_PAGE("/gamereview")
{
    return Html(query, "<h2>고맙습니다</h2><p>실제 서비스에서는 이곳에 의견을 남길 수 있습니다.</p>",
                "<h2>Thank you</h2><p>On the real service, this is where you would write to us.</p>");
}

SANDBOX_PAGE("/games")
{
    // The overload with one argument never looks at "lang", so this page reads the same in either
    // language.
    return Html("<h2>More games</h2><p>Drift and Docks are as made up as their publisher.</p>");
}

// The help desk.
SANDBOX_PAGE("/")
{
    // Carries both languages side by side, since it does not look at "lang" either.
    return Html("<h2>How do I keep my progress? · 진행 상황 보관</h2><p>Link your account in the options. 설정에서 "
                "계정을 연동하세요.</p>"
                "<h2>A purchase did not arrive · 상품 미지급</h2><p>Start the game again. 게임을 다시 시작하면 "
                "지급됩니다.</p>");
}

// The number may be any run of digits, as in "/policy/game/12/info.html", and does not change the
// text.
SANDBOX_PAGE("/policy/game/[0-9]+/info.html")
{
    return Html("<h3>제1조 (목적)</h3><p>이 글은 연습용 약관이며 아무런 효력이 없습니다.</p>"
                "<h3>제2조 (계정)</h3><p>계정은 이 컴퓨터의 연습 서버에만 저장됩니다.</p>");
}

SANDBOX_PAGE("/policy/game/[0-9]+/privacy-guide.html")
{
    return Html("<h3>수집하는 정보</h3><p>닉네임과 게임 진행 상황.</p><h3>제3자 제공</h3><p>어떤 정보도 이 컴퓨터를 "
                "떠나지 않습니다.</p>");
}

// Here the language is part of the path, so "lang" plays no role.
SANDBOX_PAGE("/policy/common/en/tos.html")
{
    return Html("<h3>1. Purpose</h3><p>These sample terms bind nobody.</p>"
                "<h3>2. Accounts</h3><p>Accounts are kept by the stand-in servers on this machine.</p>");
}

SANDBOX_PAGE("/policy/common/en/privacy.html")
{
    return Html("<h3>What is kept</h3><p>Your nickname and your progress.</p><h3>Who gets it</h3><p>Nothing leaves "
                "this machine.</p>");
}

} // namespace sandbox
