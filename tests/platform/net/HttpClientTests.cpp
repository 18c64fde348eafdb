/*
 * Runs HttpClient against a real server on the loopback interface and checks how requests end:
 * answered, too large, refused, network error or cancelled. Send starts a request, and its
 * completion runs later from Poll, from a cancelling call or from the client's destructor, but
 * once only. Most tests go through the fixture's Run, which sends and polls until the completion
 * has come. The last two attach the client to a FrameLoop, which then does the polling and must
 * stay awake exactly as long as an answer is due.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/FrameClock.h"
#include "platform/net/HttpClient.h"
#include "platform/routine/FrameLoop.h"
#include "support/HttpClientWait.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Platform::HttpClient;
using Platform::HttpRequest;
using Platform::HttpResponse;
using Outcome = HttpResponse::Outcome;
using Platform::Testing::LoopbackHttpServer;
using Platform::Testing::PollUntil;

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.Server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello lantern", "text/plain");
        });
        // Sends back the content type and the body joined by a bar, so that one comparison covers
        // both.
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body,
                            "application/json");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        s.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.Url("/text"));
        });
        // Exactly `n` bytes, with a declared length or chunked (no length known in advance).
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.matches[1]);
            // Hands out pieces of at most 1000 bytes, with the running total kept in the lambda
            // between calls. For 5001 bytes that makes five pieces of 1000 and one of 1, after
            // which done ends the answer.
            res.set_chunked_content_provider(
                "text/plain",
                [total, sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                    const std::string piece(std::min<std::size_t>(1000, total - sent), 'y');
                    sent += piece.size();
                    sink.write(piece.data(), piece.size());
                    if (sent >= total) sink.done();
                    return true;
                });
        });
        // Started last, so that no route is added while the server is already answering.
        server.Start();
    }

    // Sends one request and polls until its completion; the number of completions is kept.
    HttpResponse Run(HttpRequest request) {
        HttpResponse answer;
        // Counts the completions of this request alone, while the member counts those of the whole
        // test. A completion that came twice would show in one of them.
        int mine = 0;
        client.Send(std::move(request), [&](const HttpResponse& r) {
            answer = r;
            ++mine;
            ++completions;
        });
        EXPECT_TRUE(PollUntil(client, [&] { return mine > 0; }));
        EXPECT_EQ(mine, 1);
        return answer;
    }

    // Declared before the client and so destroyed after it: requests still open end while the
    // server is there.
    LoopbackHttpServer server;
    HttpClient client;
    int completions = 0;
};

TEST_F(HttpClientTest, GetsATextAndPostsJsonWithItsContentType) {
    const HttpResponse text = Run(HttpRequest::Get(server.Url("/text")));
    EXPECT_EQ(text.outcome, Outcome::Answered);
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.body, "hello lantern");
    EXPECT_EQ(text.contentType, "text/plain");

    const HttpResponse echo = Run(HttpRequest::PostJson(server.Url("/echo"), R"({"a":1})"));
    EXPECT_EQ(echo.status, 200);
    EXPECT_EQ(echo.body, R"(application/json|{"a":1})");
    EXPECT_EQ(completions, 2);
}

TEST_F(HttpClientTest, AnErrorStatusAndARedirectAreAnswersAsTheServerSentThem) {
    const HttpResponse missing = Run(HttpRequest::Get(server.Url("/missing")));
    EXPECT_EQ(missing.outcome, Outcome::Answered);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");

    const HttpResponse moved = Run(HttpRequest::Get(server.Url("/moved")));
    EXPECT_EQ(moved.outcome, Outcome::Answered);
    // The client does not follow redirects. The 302 itself is the answer, and the text of the
    // target page must not appear.
    EXPECT_EQ(moved.status, 302);
    EXPECT_NE(moved.body, "hello lantern");
}

TEST_F(HttpClientTest, AnAnswerAboveTheCapFailsWhetherItsLengthIsDeclaredOrNot) {
    struct Case {
        std::string path;
        std::size_t cap;
        Outcome expected;
    };
    // The cap is inclusive, so 5000 bytes pass and 5001 do not. A chunked answer announces no
    // length, so there the excess can only be noticed while the data comes in; 200000 bytes go far
    // past the cap.
    const std::vector<Case> cases = {
        {"/sized/5000", 5000, Outcome::Answered},     {"/sized/5001", 5000, Outcome::TooLarge},
        {"/chunked/5000", 5000, Outcome::Answered},   {"/chunked/5001", 5000, Outcome::TooLarge},
        {"/chunked/200000", 5000, Outcome::TooLarge},
    };
    for (const Case& c : cases) {
        HttpRequest request = HttpRequest::Get(server.Url(c.path));
        request.maxResponseBytes = c.cap;
        const HttpResponse response = Run(request);
        EXPECT_EQ(response.outcome, c.expected) << c.path << ": " << response.error;
        if (c.expected == Outcome::Answered) {
            EXPECT_EQ(response.body.size(), 5000u) << c.path;
        } else {
            EXPECT_TRUE(response.body.empty()) << c.path << " handed on a cut-off answer";
            // The message has to name the cap, so that a reader of the error can tell which limit
            // was hit.
            EXPECT_NE(response.error.find("5000"), std::string::npos) << response.error;
        }
    }
    // Answers that are too large count as well: each case had its one completion.
    EXPECT_EQ(completions, static_cast<int>(cases.size()));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreSentAndARefusalArrivesAtThePoll) {
    // An address without a scheme is refused like a foreign one; no http is put in front of it.
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://a", "",
                                  "127.0.0.1/text", "javascript:alert(1)"}) {
        bool called = false;
        HttpResponse answer;
        client.Send(HttpRequest::Get(url), [&](const HttpResponse& r) {
            called = true;
            answer = r;
        });
        // Completions wait for Poll even when the outcome is known at once, so code that calls
        // Send is not entered again before Send returns. A refusal needs no network, which is why
        // a single Poll is enough.
        EXPECT_FALSE(called) << url << ": answered from inside Send";
        client.Poll();
        EXPECT_TRUE(called) << url;
        EXPECT_EQ(answer.outcome, Outcome::Refused) << url;
    }
    // The scheme is recognised whatever its letter case.
    const HttpResponse upper =
        Run(HttpRequest::Get("HTTP://127.0.0.1:" + std::to_string(server.Port()) + "/text"));
    EXPECT_EQ(upper.body, "hello lantern") << upper.error;
}

TEST_F(HttpClientTest, AClosedPortAndASilentServerAreNetworkErrors) {
    const int closed = Platform::Testing::ClosedLoopbackPort();
    const HttpResponse refused =
        Run(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closed) + "/"));
    EXPECT_EQ(refused.outcome, Outcome::NetworkError);
    EXPECT_FALSE(refused.error.empty());

    Platform::Testing::SilentListener silent;
    HttpRequest request =
        HttpRequest::Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/");
    // The listener never answers, so only this limit can end the request.
    request.totalTimeout = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse timedOut = Run(request);
    EXPECT_EQ(timedOut.outcome, Outcome::NetworkError);
    // The first letter is left out of the search so that "Timed out" and "timed out" both match.
    EXPECT_NE(timedOut.error.find("imed out"), std::string::npos) << timedOut.error;
    // Only the lower bound is checked; how much later the completion comes depends on how busy the
    // machine is.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(completions, 2);
}

TEST_F(HttpClientTest, CancellingAndTheClientsEndGiveEachRequestOneCompletion) {
    Platform::Testing::SilentListener silent;
    const std::string hanging = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/";
    // Declared outside the inner block because the destructor of quitting still calls record,
    // which writes here.
    std::vector<Outcome> outcomes;
    auto record = [&](const HttpResponse& r) { outcomes.push_back(r.outcome); };
    {
        HttpClient quitting;
        const auto first = quitting.Send(HttpRequest::Get(hanging), record);
        quitting.Send(HttpRequest::Get(hanging), record);
        quitting.Send(HttpRequest::Get("file:///x"), record);
        quitting.Poll();  // the refusal arrives; the two others are waiting for the server
        ASSERT_EQ(outcomes, std::vector<Outcome>{Outcome::Refused});
        // Cancel runs the completion itself, before it returns: the second outcome is there
        // without another Poll. A request that has ended is no longer known, so cancelling it
        // again gives false.
        EXPECT_TRUE(quitting.Cancel(first));
        EXPECT_FALSE(quitting.Cancel(first));
        EXPECT_EQ(outcomes.size(), 2u);
        // Of the three requests one was refused and one cancelled, which leaves one for the
        // destructor to end.
        EXPECT_EQ(quitting.InFlight(), 1u);
    }  // quitting: the last one ends with the client
    EXPECT_EQ(outcomes,
              (std::vector<Outcome>{Outcome::Refused, Outcome::Cancelled, Outcome::Cancelled}));

    outcomes.clear();
    client.Send(HttpRequest::Get(hanging), record);
    client.Send(HttpRequest::Get(hanging), record);
    client.CancelAll();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Cancelled, Outcome::Cancelled}));
    EXPECT_EQ(client.InFlight(), 0u);
    // A Poll after CancelAll must not deliver the two cancelled requests a second time.
    client.Poll();
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(HttpClientTest, ACompletionMaySendAgainAndOneThatThrowsCostsTheOthersNothing) {
    std::vector<std::string> bodies;
    // The exception must not get out of Poll, where it would end this test, nor keep the next
    // request from its completion.
    client.Send(HttpRequest::Get(server.Url("/text")),
                [&](const HttpResponse&) { throw std::runtime_error("a faulty caller"); });
    client.Send(HttpRequest::Get(server.Url("/text")), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        // Sends while Poll is still busy with completions, so the client must cope with a new
        // request being added at that moment.
        client.Send(HttpRequest::Get(server.Url("/sized/3")),
                    [&](const HttpResponse& again) { bodies.push_back(again.body); });
    });
    ASSERT_TRUE(PollUntil(client, [&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello lantern", "xxx"}));
    // The request whose completion threw is finished too and must not stay in the list.
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, AttachedToAFrameLoopItIsPolledEveryFrame) {
    // This clock does not move by itself, so the loop's wake times cannot come from time passing,
    // only from the client.
    Platform::ManualClock clock;
    Platform::FrameLoop loop(clock);
    client.AttachTo(loop);
    std::string body;
    client.Send(HttpRequest::Get(server.Url("/text")),
                [&](const HttpResponse& r) { body = r.body; });
    // A loop with nothing else to do would sleep; the request in flight keeps it awake.
    EXPECT_TRUE(loop.NextWake().has_value());
    // The network runs in real time, so the limit uses the real clock and not the loop's; it keeps
    // a lost answer from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (body.empty() && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(loop.NextWake().has_value()) << "the loop would sleep through the answer";
        loop.RunFrame();
        // Gives the answer time to arrive instead of running frames without a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(body, "hello lantern");
    EXPECT_FALSE(loop.NextWake().has_value()) << "an idle client keeps the loop awake";
    // Also needed because the loop is a local and ends before the fixture's client does.
    client.Detach();
    // A refusal is ready for the very next poll, so if the frame below still polled the client,
    // the body would change at once. It changes only with the explicit Poll.
    client.Send(HttpRequest::Get("file:///x"), [&](const HttpResponse& r) { body = r.error; });
    loop.RunFrame();
    EXPECT_EQ(body, "hello lantern") << "a detached client was polled";
    client.Poll();
    EXPECT_NE(body, "hello lantern");
}

// A window whose loop sleeps while nothing moves must still wake for an answer on its way.
TEST_F(HttpClientTest, AnAttachedClientKeepsFramesComingWhileARequestIsUnderWay) {
    Platform::ManualClock clock;
    Platform::FrameLoop loop(clock);
    client.AttachTo(loop);
    loop.RunFrame();
    EXPECT_FALSE(loop.NextWake()) << "nothing waits";
    std::string body;
    client.Send(HttpRequest::Get(server.Url("/text")),
                [&](const HttpResponse& r) { body = r.body; });
    ASSERT_TRUE(loop.NextWake());
    // A wake time no later than now means that the next frame is due immediately.
    EXPECT_LE(*loop.NextWake(), clock.Read());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Runs until the loop itself wants no more frames, without looking at the body. If it fell
    // asleep too early, the body would still be empty afterwards; if it never did, the deadline
    // ends it and the last check fails.
    while (loop.NextWake() && std::chrono::steady_clock::now() < deadline) {
        loop.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(body, "hello lantern");
    EXPECT_FALSE(loop.NextWake()) << "no frames are asked for once it is answered";
    client.Detach();
}

}  // namespace
