#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/Answers.h"
#include "net/Outbox.h"
#include "net/ServerUrl.h"
#include "support/Scratch.h"

namespace {
using net::Answer;
using net::PostOutcome;

TEST(ServerUrl, TakesHttpAndHttpsTablesAndRefusesWhatCouldBeMoreThanAnAddress) {
    std::string why;
    const auto local = net::ParseServerUrl("http://127.0.0.1:8000", why);
    ASSERT_TRUE(local) << why;
    EXPECT_EQ(local->Host(), "127.0.0.1:8000");
    EXPECT_EQ(local->At("/api/scores"), "http://127.0.0.1:8000/api/scores");
    const auto hosted = net::ParseServerUrl("HTTPS://Scores.Example.org/arcade//", why);
    ASSERT_TRUE(hosted) << why;
    EXPECT_EQ(hosted->Host(), "scores.example.org");
    EXPECT_EQ(hosted->At("/api/scores.json"), "https://scores.example.org/arcade/api/scores.json");
    const auto six = net::ParseServerUrl("http://[::1]:8000/", why);
    ASSERT_TRUE(six) << why;
    EXPECT_EQ(six->At("/api/scores"), "http://[::1]:8000/api/scores");

    for (const std::string& bad : std::vector<std::string>{
             "ftp://scores.example.org", "scores.example.org", "http://", "http://:8000",
             "http://player:secret@scores.example.org", "http://x:0", "http://x:65536",
             "http://x:8o", "http://x:", "http://x/a b", "http://x/?name=1", "http://x/#top",
             "http://-x", "http://x_y", "http://[::1", "http://x/" + std::string(2000, 'a')}) {
        EXPECT_FALSE(net::ParseServerUrl(bad, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST(PostAnswer, EachAnswerIsListedRefusedForGoodOrLeftToTryAgain) {
    const std::string table = "223 points - Anna\n42 points - Ada\n05 points - Ken\n";
    Answer created{201, table, "", "1.0.0", "340", ""};
    auto outcome = net::ReadPostAnswer(created, "42 points - Ada", "1.0.0");
    EXPECT_EQ(outcome.kind, PostOutcome::Kind::Listed);
    EXPECT_EQ(outcome.line, "42 points - Ada");
    EXPECT_EQ(outcome.place, 2);
    EXPECT_EQ(outcome.lines, 340);
    // Sent before, so listed already under these very bytes; and listed below the lines sent.
    outcome = net::ReadPostAnswer({200, table, "", "", "", ""}, "01 points - Bo", "1.0.0");
    EXPECT_EQ(outcome.kind, PostOutcome::Kind::Listed);
    EXPECT_EQ(outcome.place, 0);
    EXPECT_EQ(outcome.sentLines, 3);
    EXPECT_EQ(outcome.lines, 0);

    outcome = net::ReadPostAnswer(
        {409, "this game is listed already: 223 points - Anna\n", "", "", "", ""},
        "223 points - Bob", "1.0.0");
    EXPECT_EQ(outcome.kind, PostOutcome::Kind::AlreadyListed);
    EXPECT_EQ(outcome.line, "223 points - Anna");

    // Refused for good, in the table's words; a table of another version says which it runs.
    for (const long status : {400L, 413L, 415L, 422L}) {
        outcome = net::ReadPostAnswer(
            {status, "not proven: its frames make 3 points\r\nmore", "", "1.0.0", "", ""},
            "42 points - Ada", "1.0.0");
        EXPECT_EQ(outcome.kind, PostOutcome::Kind::Refused) << status;
        EXPECT_EQ(outcome.reason, "not proven: its frames make 3 points") << status;
    }
    outcome =
        net::ReadPostAnswer({422, "not proven: recorded by version 1.0.0", "", "1.1.0", "", ""},
                            "42 points - Ada", "1.0.0");
    EXPECT_EQ(outcome.reason, "the shared table runs version 1.1.0");
    outcome =
        net::ReadPostAnswer({422, std::string(500, 'x') + "\x01", "", "", "", ""}, "", "1.0.0");
    EXPECT_EQ(outcome.reason.size(), 203u) << "one line of the list, cut";

    // Busy or away: sent again, after the wait the table asks for, kept within reason.
    outcome = net::ReadPostAnswer({429, "too many", " 30 ", "", "", ""}, "", "1.0.0");
    EXPECT_EQ(outcome.kind, PostOutcome::Kind::Later);
    EXPECT_EQ(outcome.waitSeconds, 30);
    outcome = net::ReadPostAnswer({503, "busy", "99999", "", "", ""}, "", "1.0.0");
    EXPECT_EQ(outcome.waitSeconds, 600);
    for (const long status : {404L, 500L, 502L, 503L}) {
        outcome = net::ReadPostAnswer({status, "", "soon", "", "", ""}, "", "1.0.0");
        EXPECT_EQ(outcome.kind, PostOutcome::Kind::Later) << status;
        EXPECT_EQ(outcome.waitSeconds, 0) << status;
    }
    const std::vector<int> waits = {5, 10, 20, 40, 80, 160, 320, 600, 600};
    for (std::size_t failures = 1; failures <= waits.size(); ++failures) {
        EXPECT_EQ(net::BackoffSeconds(static_cast<int>(failures)), waits[failures - 1]);
    }
    EXPECT_EQ(net::BackoffSeconds(1000000), 600);
}

TEST(TableRows, ReadsTheTablesRowsAndNothingThatIsNotThem) {
    std::vector<net::TableRow> rows;
    std::string why;
    ASSERT_TRUE(net::ReadTableRows(
        " [ {\"id\":7,\"points\":223,\"name\":\"Anna\"},\n{\"name\":\"A\\u00e9 \\\"B\\\\\","
        "\"points\":5,\"when\":\"today\",\"id\":12,\"proven\":true} ] ",
        100, rows, why))
        << why;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].points, 223);
    EXPECT_EQ(rows[0].name, "Anna");
    EXPECT_EQ(rows[1].id, 12);
    EXPECT_EQ(rows[1].name, "A\xe9 \"B\\");
    ASSERT_TRUE(net::ReadTableRows("[]", 100, rows, why));
    EXPECT_TRUE(rows.empty());
    std::string many = "[";
    for (int i = 1; i <= 150; ++i) {
        many += (i > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(i) +
                ",\"points\":1,\"name\":\"x\"}";
    }
    ASSERT_TRUE(net::ReadTableRows(many + "]", 100, rows, why));
    EXPECT_EQ(rows.size(), 100u);

    for (const std::string& bad : std::vector<std::string>{
             "", "{}", "[", "[{\"id\":1,\"points\":2}]", "[{\"id\":0,\"points\":2,\"name\":\"x\"}]",
             "[{\"id\":1,\"points\":-2,\"name\":\"x\"}]",
             "[{\"id\":1,\"points\":2,\"name\":\"x\"}] x",
             "[{\"id\":1,\"points\":2,\"name\":\"x\",\"more\":[1]}]",
             "[{\"id\":1,\"points\":2,\"name\":\"a\nb\"}]", "[{\"id\":1,\"points\":2,\"name\":\"x",
             "[{\"id\":99999999999999999999,\"points\":2,\"name\":\"x\"}]",
             "[{\"id\":1,\"points\":2,\"name\":\"\\q\"}]",
             "[{\"id\":1,\"points\":2,\"name\":\"" + std::string(100, 'x') + "\"}]"}) {
        EXPECT_FALSE(net::ReadTableRows(bad, 100, rows, why)) << bad;
    }
}

TEST(Outbox, KeepsEachGameForGoodInTheOrderStoredUntilItIsAnsweredFor) {
    ScratchDir dir;
    net::Outbox outbox("outbox");
    EXPECT_TRUE(outbox.Waiting().empty()) << "no folder yet";
    std::string first;
    std::string second;
    std::string why;
    ASSERT_TRUE(outbox.Put("game one", first, why)) << why;
    ASSERT_TRUE(outbox.Put("game two", second, why)) << why;
    EXPECT_LT(first, second);
    // A file being written, and one of another kind, are no games to send.
    WriteWholeFile(dir.File("outbox/.0-000.replay.Ab12Cd"), "half a game");
    WriteWholeFile(dir.File("outbox/notes.txt"), "mine");
    EXPECT_EQ(outbox.Waiting(), (std::vector<std::string>{first, second}));
    std::string bytes;
    ASSERT_TRUE(outbox.Read(second, bytes, why)) << why;
    EXPECT_EQ(bytes, "game two");
    outbox.Remove(first);
    EXPECT_EQ(outbox.Waiting(), std::vector<std::string>{second});
    EXPECT_FALSE(outbox.Read(first, bytes, why));

    // No folder can be made where a file stands: said, and nothing kept.
    WriteWholeFile(dir.File("blocked"), "");
    net::Outbox blocked("blocked");
    EXPECT_FALSE(blocked.Put("game", first, why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
