#pragma once
// One transfer of the HTTP client: the easy handle with its options, the answer as it
// arrives, and the completion to call. Internal to the client.
#include <curl/curl.h>

#include <string>

#include "platform/net/HttpClient.h"

namespace Platform {

class HttpTransfer {
public:
    HttpTransfer(HttpRequest request, HttpClient::Completion completion);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Sets every option of the easy handle; false (with the reason) if it cannot be sent.
    bool Prepare(const HttpClientSettings& settings, std::string& error);
    CURL* Handle() const { return _easy; }

    // The answer once libcurl reports the transfer done with `result`.
    HttpResponse Finish(CURLcode result);
    HttpClient::Completion TakeCompletion() { return std::move(_completion); }

    // Whether the address may be sent at all: http: or https:, nothing else.
    static bool IsSendableUrl(const std::string& url);

private:
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);

    HttpRequest _request;
    HttpClient::Completion _completion;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::string _body;
    bool _tooLarge = false;
    char _errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace Platform
