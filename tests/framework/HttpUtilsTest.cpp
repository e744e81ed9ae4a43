/*
 * Tests building a query URL and running GET requests as routines on an engine component. A
 * routine advances only while frames are stepped, so the tests start it and then step until its
 * callback has changed a local variable. Failures are provoked with a closed port and a file URL;
 * success is checked against a small socket server running on its own thread. That server handles
 * one connection, and its recorded request line is read only after the thread has been joined.
 */
#include "framework/HttpUtils.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "support/EngineTest.h"

using kro::HttpUtils;

namespace {

TEST(HttpUtilsUrl, QueryInTheGivenOrderPercentEncoded) {
    struct Case {
        HttpUtils::QueryMap get;
        const char* url;
    };
    for (const Case& c : {
             // An empty map adds no question mark, while an empty value still keeps its equals
             // sign, as in "e=".
             Case{{}, "http://h/api"},
             Case{{{"a", "1"}, {"b", "2"}}, "http://h/api?a=1&b=2"},
             Case{{{"b", "2"}, {"a", "1"}}, "http://h/api?b=2&a=1"},
             Case{{{"na me", "a b&c=d/?#+%~-._"}}, "http://h/api?na%20me=a%20b%26c%3Dd%2F%3F%23%2B%25~-._"},
             Case{{{"city", "\xE5\xB2\x9B"}, {"e", ""}}, "http://h/api?city=%E5%B2%9B&e="},
         })
        EXPECT_EQ(HttpUtils::buildUrl("http://h/api", c.get), c.url);
}

class HttpUtilsTest : public testing_support::EngineTest {
protected:
    engine::Component* owner = eng.createObject("web")->addComponent<engine::Component>();
    // Steps frames until the test holds, for at most five seconds of wall time.
    bool stepUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            // The engine sees steps of a sixtieth of a second, but the deadline is in real time,
            // so the short sleep gives the network time without spinning.
            eng.step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met by the last step before the deadline still counts.
        return done();
    }
};

TEST_F(HttpUtilsTest, FailuresCallBackWithStateZeroAndTheErrorText) {
    engine::log::Capture cap;
    int32_t state = -1;
    std::string text;
    // Nothing listens on the discard port; other schemes than http and https are never fetched.
    for (const char* url : {"http://127.0.0.1:9/", "file:///etc/hostname"}) {
        // The callback reports 0 or 1, so -1 means it has not run yet. It has to be reset for the
        // second URL, or the 0 from the first would end the wait at once.
        state = -1;
        owner->startRoutine(HttpUtils::GET(url, {{"q", "1"}}, [&](int32_t s, const std::string& data) {
            state = s;
            text = data;
        }, 2));
        ASSERT_TRUE(stepUntil([&] { return state != -1; })) << url;
        EXPECT_EQ(state, 0) << url;
        EXPECT_FALSE(text.empty()) << url;
        EXPECT_TRUE(cap.has(engine::log::Level::error, {"httpError :", text})) << url;
    }

    bool called = false;
    // A callback with three parameters gets the body as optional bytes and the message separately,
    // so a failure shows as no value rather than as text in place of the body.
    owner->startRoutine(HttpUtils::GET("http://127.0.0.1:9/", {},
                                       [&](int32_t s, const std::optional<std::vector<uint8_t>>& data,
                                           const std::string& msg) {
                                           called = true;
                                           EXPECT_EQ(s, 0);
                                           EXPECT_FALSE(data.has_value());
                                           EXPECT_FALSE(msg.empty());
                                       },
                                       2));
    EXPECT_TRUE(stepUntil([&] { return called; }));
}

// A one-shot HTTP server on the loopback interface that answers "hello" and remembers the request line.
class LoopbackServer {
public:
    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The address is zeroed, which leaves the port at 0; the system then picks a free one, and
        // getsockname reads it back.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len);
        ::listen(fd_, 1);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket is already listening and the port is known. A client that
        // connects before accept runs waits in the backlog.
        thread_ = std::thread([this] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            std::string request;
            // TCP may deliver the header in pieces, so reading goes on until the blank line that
            // ends it, or until the peer closes or an error occurs.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof(buf), 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            requestLine_ = request.substr(0, request.find("\r\n"));
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
            ::send(c, reply.data(), reply.size(), 0);
            ::close(c);
        });
    }
    ~LoopbackServer() {
        ::shutdown(fd_, SHUT_RDWR);
        // The shutdown makes an accept that is still waiting fail, so the join returns even if no
        // client came. The descriptor is closed only after the thread has finished with it.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    // Waits for the one exchange to end.
    const std::string& requestLine() {
        // The join also makes the thread's write to requestLine_ visible here; a second call finds
        // nothing to join and just returns the string.
        if (thread_.joinable()) thread_.join();
        return requestLine_;
    }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string requestLine_;
};

TEST_F(HttpUtilsTest, SuccessCallsBackWithStateOneAndTheBody) {
    LoopbackServer server;
    int32_t state = -1;
    std::string body;
    owner->startRoutine(HttpUtils::GET("http://127.0.0.1:" + std::to_string(server.port()) + "/ads",
                                       {{"a", "1"}, {"b", "2"}}, [&](int32_t s, const std::string& data) {
                                           state = s;
                                           body = data;
                                       }));
    ASSERT_TRUE(stepUntil([&] { return state != -1; }));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(body, "hello");
    EXPECT_EQ(server.requestLine(), "GET /ads?a=1&b=2 HTTP/1.1");
}

}  // namespace
