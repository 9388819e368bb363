// ochebox-server under a stranger's load, over real sockets: a large body or
// WebSocket message is refused before it is held in memory, idle connections
// are closed while the paired devices are still answered, and another site's
// page (a foreign Host or Origin) reads nothing.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kToken = "limits-token-0123456789abcdef";

using Clock = std::chrono::steady_clock;

int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// A connection to 127.0.0.1:port from the loopback address source (any of
// 127/8: a second "device"); -1 when it cannot be made. Non-blocking when
// asked, so that a server that no longer accepts does not hold the test.
int Connect(int port, const char* source = "127.0.0.1", bool nonBlocking = false)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in from {};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    if (nonBlocking) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    } else {
        // A server that stops reading ends a send with an error, not a hang.
        timeval wait { 3, 0 };
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// What came back on fd within timeoutMs, until the end of one HTTP response
// (its head and Content-Length bytes) or the connection's end.
struct Received {
    std::string text;
    bool closed = false; // the server ended the connection
};

Received ReadResponse(int fd, int timeoutMs = 5000)
{
    Received got;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        const std::size_t head = got.text.find("\r\n\r\n");
        if (head != std::string::npos) {
            std::size_t length = 0;
            const std::size_t at = got.text.find("Content-Length: ");
            if (at != std::string::npos && at < head)
                length = std::stoul(got.text.substr(at + 16));
            if (got.text.size() >= head + 4 + length)
                return got;
        }
        pollfd p { fd, POLLIN, 0 };
        const int left
            = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0)
            continue;
        char buffer[65536];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            got.closed = true;
            return got;
        }
        got.text.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

int StatusOf(const std::string& response)
{
    if (response.rfind("HTTP/1.", 0) != 0 || response.size() < 12)
        return 0;
    return std::stoi(response.substr(9, 3));
}

// Whether the server has ended the connection within timeoutMs (whatever it
// said before).
bool ClosedByServer(int fd, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < deadline) {
        pollfd p { fd, POLLIN, 0 };
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            return true;
    }
    return false;
}

// ochebox-server playing a 501 for Ann and Bob, started as a user would with
// the usual limit of 1,024 open files.
class Server {
public:
    Server()
        : FPort(FreePort())
    {
        const auto dir = std::filesystem::path(OCHEBOX_TEST_TMP);
        std::filesystem::create_directories(dir);
        FLog = (dir / "server.log").string();
        FPid = fork();
        if (FPid == 0) {
            rlimit files { 1024, 1024 };
            setrlimit(RLIMIT_NOFILE, &files);
            const int in = open("/dev/null", O_RDONLY);
            const int out = open(FLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(out, 1);
            dup2(out, 2);
            const std::string port = std::to_string(FPort);
            execl(OCHEBOX_SERVER, OCHEBOX_SERVER, "--game", "FifeO1DOut", "--players", "Ann,Bob", "--port",
                port.c_str(), "--token", kToken.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200; ++i) {
            const int fd = Connect(FPort);
            if (fd >= 0 && SendAll(fd, Get("/api/state")) && StatusOf(ReadResponse(fd, 2000).text) == 200) {
                close(fd);
                return;
            }
            if (fd >= 0)
                close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "ochebox-server does not answer";
    }
    ~Server()
    {
        kill(FPid, SIGTERM);
        int status = 0;
        waitpid(FPid, &status, 0);
    }
    int Port() const { return FPort; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(FPort); }

    // A line of /proc/PID/status in kB: VmRSS now, VmHWM the most it has held.
    long StatusKb(const std::string& key) const
    {
        std::ifstream status("/proc/" + std::to_string(FPid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key + ":", 0) == 0)
                return std::stol(line.substr(key.size() + 1));
        return -1;
    }
    int OpenFiles() const
    {
        int count = 0;
        if (DIR* dir = opendir(("/proc/" + std::to_string(FPid) + "/fd").c_str())) {
            while (readdir(dir))
                ++count;
            closedir(dir);
        }
        return count - 2;
    }

    std::string Get(const std::string& path, const std::string& more = {}) const
    {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(FPort) + "\r\n" + more + "\r\n";
    }
    std::string Dart() const
    {
        const std::string body = R"({"field":"T20"})";
        return "POST /api/dart HTTP/1.1\r\nHost: " + Host() + "\r\nAuthorization: Bearer " + kToken
            + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n"
            + body;
    }
    std::string Upgrade(const std::string& more = {}) const
    {
        return "GET /api/events HTTP/1.1\r\nHost: " + Host()
            + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
              "Sec-WebSocket-Version: 13\r\n"
            + more + "\r\n";
    }

private:
    int FPort;
    pid_t FPid = -1;
    std::string FLog;
};

// A client's WebSocket frame (masked with a zero key, so the payload is sent
// as it is).
std::string Frame(int opcode, bool fin, std::size_t size)
{
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0) | opcode);
    if (size < 126) {
        frame += static_cast<char>(0x80 | size);
    } else if (size < 65536) {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(size >> 8);
        frame += static_cast<char>(size & 0xff);
    } else {
        frame += static_cast<char>(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += static_cast<char>((size >> shift) & 0xff);
    }
    frame += std::string(4, '\0');
    return frame + std::string(size, 'x');
}

// Sends pieces from make(i) until total bytes are out or the server has gone
// (or, with stopOnAnswer, has answered); returns what it answered.
template <typename Make> Received Stream(int fd, std::size_t total, Make make, bool stopOnAnswer = true)
{
    std::size_t sent = 0;
    for (int i = 0; sent < total; ++i) {
        pollfd p { fd, POLLIN, 0 };
        if (poll(&p, 1, 0) > 0) {
            if (stopOnAnswer)
                break; // an answer (or the end) came before the whole body
            char buffer[65536];
            if (recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) == 0)
                break;
        }
        const std::string piece = make(i);
        if (!SendAll(fd, piece))
            break;
        sent += piece.size();
    }
    return ReadResponse(fd, 3000);
}

constexpr std::size_t k64MB = 64u << 20;
// Far below the 64 MB each stranger sends: what the server may grow by.
constexpr long kGrowthKb = 16 * 1024;

} // namespace

TEST(ServerLimits, LargeBodiesAreRefusedBeforeTheyAreRead)
{
    Server server;
    struct Case {
        const char* name;
        std::string head;
        std::string (*piece)(int);
    };
    const std::string post
        = "POST /api/dart HTTP/1.1\r\nHost: " + server.Host() + "\r\nContent-Type: application/json\r\n";
    const std::vector<Case> cases = {
        { "a declared gigabyte", post + "Content-Length: 1073741824\r\n\r\n",
            [](int) { return std::string(65536, ' '); } },
        { "chunks larger than the limit", post + "Transfer-Encoding: chunked\r\n\r\n",
            [](int) { return "10000\r\n" + std::string(65536, ' ') + "\r\n"; } },
        { "small chunks adding up", post + "Transfer-Encoding: chunked\r\n\r\n",
            [](int) { return "400\r\n" + std::string(1024, ' ') + "\r\n"; } },
    };
    for (const auto& c : cases) {
        const long before = server.StatusKb("VmHWM");
        const int fd = Connect(server.Port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(SendAll(fd, c.head));
        const Received got = Stream(fd, k64MB, c.piece);
        EXPECT_EQ(StatusOf(got.text), 413) << c.name << ": " << got.text.substr(0, 200);
        EXPECT_TRUE(got.closed || ClosedByServer(fd, 3000)) << c.name;
        close(fd);
        EXPECT_LT(server.StatusKb("VmHWM") - before, kGrowthKb)
            << c.name << ": VmRSS now " << server.StatusKb("VmRSS") << " kB";
    }
    // Still serving.
    const int fd = Connect(server.Port());
    ASSERT_TRUE(SendAll(fd, server.Dart()));
    EXPECT_EQ(StatusOf(ReadResponse(fd).text), 200);
    close(fd);
}

TEST(ServerLimits, LargeWebSocketMessagesAreRefused)
{
    Server server;
    struct Case {
        const char* name;
        std::size_t frame;
    };
    for (const Case& c :
        { Case { "one large frame after another", 32768 }, Case { "small frames, never the last", 1024 } }) {
        const long before = server.StatusKb("VmHWM");
        const int fd = Connect(server.Port());
        ASSERT_TRUE(SendAll(fd, server.Upgrade()));
        const Received upgraded = ReadResponse(fd);
        ASSERT_EQ(StatusOf(upgraded.text), 101) << upgraded.text;
        // A text message begun and continued, never finished.
        Stream(
            fd, k64MB, [&](int i) { return Frame(i == 0 ? 1 : 0, false, c.frame); }, false);
        EXPECT_TRUE(ClosedByServer(fd, 5000)) << c.name;
        close(fd);
        EXPECT_LT(server.StatusKb("VmHWM") - before, kGrowthKb)
            << c.name << ": VmRSS now " << server.StatusKb("VmRSS") << " kB";
    }
}

TEST(ServerLimits, IdleConnectionsAreClosedAndPairedDevicesAnswered)
{
    Server server;
    // The scoreboard, connected before the stranger comes.
    const int board = Connect(server.Port());
    ASSERT_TRUE(SendAll(board, server.Upgrade()));
    ASSERT_EQ(StatusOf(ReadResponse(board).text), 101);

    // A stranger on this computer opens connections and sends only the
    // beginning of a request on each: more than the server has files.
    std::vector<int> idle;
    const auto flood = Clock::now() + std::chrono::seconds(30);
    while (idle.size() < 1100 && Clock::now() < flood) {
        const int fd = Connect(server.Port(), "127.0.0.1", true);
        pollfd p { fd, POLLOUT, 0 };
        if (fd < 0 || poll(&p, 1, 500) <= 0) {
            if (fd >= 0)
                close(fd); // not taken in time; a server that no longer accepts fails below
            continue;
        }
        send(fd, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\n", 42, MSG_NOSIGNAL | MSG_DONTWAIT);
        idle.push_back(fd);
    }
    EXPECT_EQ(idle.size(), 1100u) << "the server stopped taking connections";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(server.OpenFiles(), 512);

    // The phone, from another address, is answered, and the scoreboard hears of its dart.
    const int phone = Connect(server.Port(), "127.0.0.2");
    ASSERT_GE(phone, 0);
    ASSERT_TRUE(SendAll(phone, server.Dart()));
    const Received answer = ReadResponse(phone);
    EXPECT_EQ(StatusOf(answer.text), 200) << answer.text;
    close(phone);
    const Received pushed = ReadResponse(board, 3000);
    EXPECT_NE(pushed.text.find("\"T20\""), std::string::npos) << "the scoreboard had no new state";

    // Within a few seconds every one of the stranger's connections is closed.
    std::vector<pollfd> waiting;
    for (int fd : idle)
        waiting.push_back({ fd, POLLIN, 0 });
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!waiting.empty() && Clock::now() < deadline) {
        poll(waiting.data(), waiting.size(), 200);
        std::erase_if(waiting, [](const pollfd& p) {
            char buffer[4096];
            const ssize_t n = p.revents ? recv(p.fd, buffer, sizeof buffer, MSG_DONTWAIT) : -1;
            return n == 0 || (n < 0 && p.revents && errno != EAGAIN && errno != EWOULDBLOCK);
        });
    }
    const std::size_t open = waiting.size();
    for (int fd : idle)
        close(fd);
    EXPECT_EQ(open, 0u) << "of " << idle.size() << " idle connections";
    close(board);
}

TEST(ServerLimits, OtherSitesReadNothing)
{
    Server server;
    const std::string port = std::to_string(server.Port());
    const std::string self = "http://127.0.0.1:" + port;
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    auto get = [](const std::string& path, const std::string& host) {
        return "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    };
    const std::vector<Case> cases = {
        { "state by address", get("/api/state", "127.0.0.1:" + port), 200 },
        { "state by loopback name", get("/api/state", "localhost:" + port), 200 },
        { "state by another name", get("/api/state", "evil.example"), 403 },
        { "state by another name and this port", get("/api/state", "evil.example:" + port), 403 },
        { "scoreboard by another name", get("/", "evil.example:" + port), 403 },
        { "no Host", "GET /api/state HTTP/1.1\r\n\r\n", 400 },
        { "events, no Origin (a device)", server.Upgrade(), 101 },
        { "events from the scoreboard page", server.Upgrade("Origin: " + self + "\r\n"), 101 },
        { "events from another site", server.Upgrade("Origin: http://evil.example\r\n"), 403 },
        { "events from another port", server.Upgrade("Origin: http://127.0.0.1:1\r\n"), 403 },
        { "events from a sandboxed page", server.Upgrade("Origin: null\r\n"), 403 },
        { "events by another name",
            "GET /api/events HTTP/1.1\r\nHost: evil.example:" + port
                + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                  "Sec-WebSocket-Version: 13\r\n\r\n",
            403 },
    };
    for (const auto& c : cases) {
        const int fd = Connect(server.Port());
        ASSERT_TRUE(SendAll(fd, c.request));
        const Received got = ReadResponse(fd);
        EXPECT_EQ(StatusOf(got.text), c.status) << c.name << ": " << got.text.substr(0, 300);
        if (c.status != 200 && c.status != 101) {
            EXPECT_EQ(got.text.find("\"players\""), std::string::npos) << c.name;
        }
        close(fd);
    }
}
