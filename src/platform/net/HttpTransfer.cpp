#include "platform/net/HttpTransfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

// Only so much is said about a failed transfer: libcurl's own words, else its code's name.
std::string ErrorText(CURLcode result, const char* buffer) {
    if (buffer[0] != '\0') return buffer;
    return curl_easy_strerror(result);
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, HttpClient::Completion completion)
    : _request(std::move(request)), _completion(std::move(completion)) {}

HttpTransfer::~HttpTransfer() {
    if (_easy != nullptr) curl_easy_cleanup(_easy);
    if (_headers != nullptr) curl_slist_free_all(_headers);
}

bool HttpTransfer::IsSendableUrl(const std::string& url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

bool HttpTransfer::Prepare(const HttpClientSettings& settings, std::string& error) {
    if (!IsSendableUrl(_request.url)) {
        error = "only http: and https: addresses are sent";
        return false;
    }
    _easy = curl_easy_init();
    if (_easy == nullptr) {
        error = "the HTTP client could not start a transfer";
        return false;
    }
    CURL* e = _easy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, _request.url.c_str()) == CURLE_OK;
    // Nothing but the web's two schemes, and no redirect to anywhere: an answer that moves
    // elsewhere is handed to the caller as it is.
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string& caFile =
        _request.extraCaFile.empty() ? settings.extraCaFile : _request.extraCaFile;
    if (!caFile.empty()) {
        // The system's directory of certificates stays in use beside the file.
        ok = ok && curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    }
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max<long long>(1, _request.connectTimeout.count())));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(std::max<long long>(1, _request.totalTimeout.count())));
    // A declared length above the cap fails before any of the body is read; the write
    // callback holds the cap for chunked answers, which declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(_request.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, _errorText);
    curl_easy_setopt(e, CURLOPT_USERAGENT, settings.userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    for (const auto& [name, value] : _request.headers) {
        _headers = curl_slist_append(_headers, (name + ": " + value).c_str());
    }
    // libcurl waits for a "100 Continue" before a large body; the game's services answer
    // without one, so the wait would only add a second to every large save.
    _headers = curl_slist_append(_headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, _headers);
    if (_request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(_request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, _request.body.data());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (!ok) error = "the HTTP client does not support this request";
    return ok;
}

std::size_t HttpTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    if (bytes > transfer->_request.maxResponseBytes - transfer->_body.size()) {
        transfer->_tooLarge = true;
        return CURL_WRITEFUNC_ERROR;  // anything but `bytes` ends the transfer
    }
    transfer->_body.append(data, bytes);
    return bytes;
}

HttpResponse HttpTransfer::Finish(CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    if (_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.outcome = HttpResponse::Outcome::TooLarge;
        response.error =
            "the answer is larger than " + std::to_string(_request.maxResponseBytes) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        response.outcome = HttpResponse::Outcome::NetworkError;
        response.error = ErrorText(result, _errorText);
        return response;
    }
    response.outcome = HttpResponse::Outcome::Answered;
    char* contentType = nullptr;
    if (curl_easy_getinfo(_easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK &&
        contentType != nullptr) {
        response.contentType = contentType;
    }
    response.body = std::move(_body);
    return response;
}

}  // namespace Platform
