/*
 * Runs HttpClient against a real TLS server on loopback to check which certificates it accepts.
 * Each test writes a self-signed certificate into the fixture's temporary directory, starts a
 * server with it and requests one page through Fetch, which polls the client until the completion
 * callback has run. Without settings the fetch must fail, with the certificate given as CA file it
 * must succeed, and with a certificate made out for another name it must fail again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "support/HttpClientWait.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDirectory.h"

namespace {

using Platform::HttpClient;
using Platform::HttpClientSettings;
using Platform::HttpRequest;
using Platform::HttpResponse;
using Platform::Testing::Certificate;
using Platform::Testing::LoopbackHttpServer;
using Platform::Testing::MakeSelfSignedCertificate;
using Platform::Testing::PollUntil;

// A TLS server on loopback with a certificate the system does not know.
class HttpsServer {
public:
    explicit HttpsServer(const Certificate& certificate)
        : _server(std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(),
                                                       certificate.key.c_str())) {
        // The route is registered before Start, so the page exists by the time the first request
        // can arrive.
        _server.Server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("over tls", "text/plain");
        });
        _server.Start();
    }
    std::string Url() const { return _server.Url("/text", "https"); }

private:
    LoopbackHttpServer _server;
};

HttpResponse Fetch(HttpClient& client, const std::string& url) {
    HttpResponse answer;
    // A count rather than a flag, so a callback that runs twice within one poll shows up as 2 in
    // the check below.
    int completions = 0;
    client.Send(HttpRequest::Get(url), [&](const HttpResponse& r) {
        answer = r;
        ++completions;
    });
    EXPECT_TRUE(PollUntil(client, [&] { return completions > 0; }));
    EXPECT_EQ(completions, 1);
    return answer;
}

class HttpClientTlsTest : public ::testing::Test {
protected:
    // As a fixture member the directory outlives the servers and clients local to a test body,
    // which work from the files in it.
    Platform::Testing::TempDirectory dir{"tls"};
};

TEST_F(HttpClientTlsTest, AnUnknownCertificateIsRefused) {
    HttpsServer server(MakeSelfSignedCertificate(dir.Path(), "loopback", "IP:127.0.0.1"));
    HttpClient client;
    const HttpResponse answer = Fetch(client, server.Url());
    EXPECT_EQ(answer.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_TRUE(answer.body.empty());
    // The message has to mention the certificate; otherwise a refused connection or a timeout
    // would pass for a refused certificate.
    EXPECT_NE(answer.error.find("certificate"), std::string::npos) << answer.error;
}

TEST_F(HttpClientTlsTest, TheCaFileSettingTrustsAPrivateServiceButStillChecksItsName) {
    const Certificate loopback = MakeSelfSignedCertificate(dir.Path(), "loopback", "IP:127.0.0.1");
    HttpsServer server(loopback);
    // A self-signed certificate is its own issuer, so the server's certificate file can itself
    // serve as the CA file.
    HttpClient trusting(HttpClientSettings{loopback.certificate.string()});
    const HttpResponse answer = Fetch(trusting, server.Url());
    EXPECT_EQ(answer.outcome, HttpResponse::Outcome::Answered) << answer.error;
    EXPECT_EQ(answer.body, "over tls");

    // Trusted, but made out for another name than the address asked for.
    const Certificate other =
        MakeSelfSignedCertificate(dir.Path(), "other", "DNS:cloud.lanternfall.invalid");
    HttpsServer misnamed(other);
    HttpClient trustingOther(HttpClientSettings{other.certificate.string()});
    const HttpResponse refused = Fetch(trustingOther, misnamed.Url());
    EXPECT_EQ(refused.outcome, HttpResponse::Outcome::NetworkError);
    EXPECT_TRUE(refused.body.empty());
}

}  // namespace
