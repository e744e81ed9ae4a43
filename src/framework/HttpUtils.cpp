/*
 * Runs web GET requests through libcurl without blocking the frame. GET builds the full URL, wraps
 * the caller's callback and hands both to request, a coroutine that owns one Transfer and polls it
 * once a frame. When the transfer ends, request packs the body or the error text into a Result and
 * passes it to the wrapper, which translates it to the callback's own form. Failures of set-up,
 * network and HTTP status arrive on that same path.
 */
#include "framework/HttpUtils.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.h"

namespace kro {

namespace {

// curl takes a return value other than the size it offered as a write error and stops the
// transfer, so the full count is returned.
size_t appendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// One transfer on a multi handle of its own, so it can be advanced without blocking.
class Transfer {
public:
    Transfer(const std::string& url, int32_t timeoutSeconds) {
        static std::once_flag initialised;
        // curl's global set-up has to come before the first handle and is needed once for the
        // process.
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) {
            error_ = "cannot start a web request";
            return;
        }
        // curl reads 0 as no time limit, so zero and negative values become 1 second.
        long timeout = timeoutSeconds > 0 ? timeoutSeconds : 1;
        errorText_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        // Makes a status of 400 or above a failed transfer; without it a 404 page would come back
        // as a successful body.
        curl_easy_setopt(easy_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, timeout);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, timeout < 10 ? timeout : 10L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &appendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) error_ = "cannot start a web request";
        else added_ = true;
    }
    ~Transfer() {
        // The easy handle has to leave the multi handle before either is cleaned up.
        if (added_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }
    // curl holds the addresses of body_ and errorText_, so a copy would share handles that still
    // write into the first object.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Advances the transfer without waiting; true once it has finished (or failed).
    bool poll() {
        // A set-up error counts as finished, so request reports it without waiting a frame.
        if (!error_.empty() || finished_) return true;
        int running = 0;
        if (CURLMcode m = curl_multi_perform(multi_, &running); m != CURLM_OK) {
            error_ = curl_multi_strerror(m);
            return true;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            finished_ = true;
            if (msg->data.result != CURLE_OK)
                error_ = errorText_[0] ? errorText_ : curl_easy_strerror(msg->data.result);
        }
        return finished_;
    }
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::string& body() { return body_; }

private:
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool added_ = false;
    bool finished_ = false;
    std::string body_;
    std::string error_;
    char errorText_[CURL_ERROR_SIZE];
};

}  // namespace

// Works on bytes, so one UTF-8 character can become several escapes: "é" is C3 A9 and gives
// %C3%A9. The unsigned char keeps c >> 4 within 0 to 15 for bytes above 7F.
std::string HttpUtils::percentEncode(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

std::string HttpUtils::buildUrl(std::string_view url, const QueryMap& get) {
    std::string out(url);
    for (size_t i = 0; i < get.size(); ++i) {
        out += i == 0 ? '?' : '&';
        out += percentEncode(get[i].first);
        out += '=';
        out += percentEncode(get[i].second);
    }
    return out;
}

// The parameters are taken by value because the coroutine must keep them across frames.
engine::Routine HttpUtils::request(std::string url, int32_t timeoutSeconds, std::function<void(Result&)> done) {
    {
        Transfer transfer(url, timeoutSeconds);
        while (!transfer.poll()) co_await engine::nextFrame();
        Result result;
        result.ok = transfer.ok();
        if (result.ok) {
            result.body = std::move(transfer.body());
        } else {
            result.body = transfer.error();
            engine::log::error("httpError :{}", result.body);
        }
        done(result);
    }
    // The inner block has closed, so the curl handles are released before this wait.
    co_await engine::nextFrame();
}

engine::Routine HttpUtils::GET(std::string url, QueryMap get, httpCallBack callback, int32_t timeoutSeconds) {
    return request(buildUrl(url, get), timeoutSeconds, [callback = std::move(callback)](Result& r) {
        if (callback) callback(r.ok ? 1 : 0, r.body);
    });
}

engine::Routine HttpUtils::GET(std::string url, QueryMap get, httpCallBackWithBuffer callback,
                               int32_t timeoutSeconds) {
    return request(buildUrl(url, get), timeoutSeconds, [callback = std::move(callback)](Result& r) {
        if (!callback) return;
        // An empty body still gives a present, empty vector; only a failure gives nullopt.
        if (r.ok) callback(1, std::vector<uint8_t>(r.body.begin(), r.body.end()), "success");
        else callback(0, std::nullopt, r.body);
    });
}

}  // namespace kro
