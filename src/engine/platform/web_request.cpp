/*
 * Fetches an address into memory, through libcurl for the web or a plain file read for the disk.
 * Work happens only inside IsDone, which moves the transfer on by what is ready and has to be
 * called until it returns true. Transfer appends straight into the request's _body, and a
 * non-empty _error is what marks a failure.
 */
#include "engine/platform/web_request.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <curl/curl.h>

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr const char* kWebProtocols = "http,https";
constexpr long kMostRedirects = 5;
constexpr std::size_t kLargestAnswer = std::size_t{64} << 20;

bool IsOnDisk(std::string_view address) {
    return address.starts_with(kFileScheme) || address.find("://") == std::string_view::npos;
}

std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Exactly 64 MiB still passes; one byte more ends the transfer with an error, and IsDone then
    // drops what had arrived.
    if (body.size() + count > kLargestAnswer) return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
}

}  // namespace

/// One libcurl transfer, which writes into the text it is given.
class WebRequest::Transfer {
public:
    Transfer(const std::string& address, float timeoutSeconds, std::string& body) {
        curl_easy_setopt(_easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, kWebProtocols);
        // Redirects are held to the same protocols, so a web answer cannot lead on to a local
        // file.
        curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
        curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, kMostRedirects);
        // Turns a status of 400 or above into an error, where libcurl would otherwise deliver the
        // error page as the body.
        curl_easy_setopt(_easy, CURLOPT_FAILONERROR, 1L);
        // Covers the whole transfer, not just connecting: 15 seconds become 15000. libcurl takes 0
        // as no limit.
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        // Otherwise giving up would wait for a name look-up that hangs.
        curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &Receive);
        // libcurl keeps this pointer, so the text must stay where it is until the transfer is
        // gone.
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &body);
        curl_multi_add_handle(_multi, _easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_multi_cleanup(_multi);
    }

    /// Does what can be done without waiting. True at the end, with `error` set if it was a bad one.
    bool Advance(std::string& error) {
        int running = 0;
        if (const CURLMcode result = curl_multi_perform(_multi, &running); result != CURLM_OK) {
            error = curl_multi_strerror(result);
            return true;
        }
        if (running > 0) return false;

        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(_multi, &queued);
        // A transfer that stopped without leaving a message counts as failed, not as an empty
        // success.
        const CURLcode result = message ? message->data.result : CURLE_FAILED_INIT;
        if (result != CURLE_OK) error = curl_easy_strerror(result);
        return true;
    }

    float Progress() const {
        curl_off_t received = 0;
        curl_off_t expected = 0;
        curl_easy_getinfo(_easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // libcurl reports -1 when the server gave no length, and progress then stays at 0. With
        // 250 of 1000 bytes it is 0.25.
        return expected > 0 ? static_cast<float>(received) / static_cast<float>(expected) : 0;
    }

private:
    CURL* _easy = curl_easy_init();
    CURLM* _multi = curl_multi_init();
};

WebRequest::WebRequest(std::string address, float timeoutSeconds) : _address(std::move(address)) {
    if (!IsOnDisk(_address)) _transfer = std::make_unique<Transfer>(_address, timeoutSeconds, _body);
}

// Defined here because the header only declares Transfer, and unique_ptr needs the whole type to
// delete it.
WebRequest::~WebRequest() = default;

bool WebRequest::IsDone() {
    if (_done) return true;
    if (!_transfer) {
        ReadFile();
    } else if (!_transfer->Advance(_error)) {
        return false;
    }
    _transfer.reset();
    // A transfer can break off half-way, so the part received is dropped.
    if (Failed()) _body.clear();
    return _done = true;
}

float WebRequest::Progress() const {
    if (_done) return 1;
    return _transfer ? _transfer->Progress() : 0;
}

void WebRequest::ReadFile() {
    const std::filesystem::path path = _address.substr(_address.starts_with(kFileScheme) ? kFileScheme.size() : 0);
    std::error_code unreadable;
    std::ifstream file;
    // The test keeps folders out, which some systems let a stream open, and puts errors into the
    // code instead of throwing.
    if (std::filesystem::is_regular_file(path, unreadable)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        _error = "Cannot read " + path.string();
        return;
    }
    std::ostringstream bytes;
    // An empty file adds nothing and leaves _error empty, so it counts as a success with empty
    // text.
    bytes << file.rdbuf();
    _body = std::move(bytes).str();
}

}  // namespace engine
