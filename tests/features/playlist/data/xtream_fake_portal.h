#pragma once

// A loopback Xtream portal for the source tests.
#include "fake_http_server.h"
#include "features/playlist/data/shared_table.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <map>
#include <memory>
#include <string>

// How a portal can fail one list while it answers the rest.
enum class ListFailure { none, serverError, cutOff, malformed, webPage };

// A portal that answers "player_api.php" by its action, with the lists of the test. What it answers
// from lives as long as its route does: a request still under way when the test ends (a download the
// test cancelled, say) is answered after the portal object is gone.
class FakePortal {
    struct State {
        SharedTable<std::string> answers;
        SharedTable<int> calls;
        SharedTable<ListFailure> failures;
        std::atomic<bool> down = false;
        std::atomic<bool> held = false;
        SharedValue<std::string> heldKey;
        std::atomic<int> trickleMs = 0;
        SharedValue<std::string> password{"secret"};
    };
    // Declared first: the references below are bound to it.
    const std::shared_ptr<State> m_state = std::make_shared<State>();

public:
    explicit FakePortal(FakeHttpServer &server)
    {
        std::map<std::string, std::string> lists;
        lists["get_live_categories"] = R"([{"category_id":"1","category_name":"News"},{"category_id":"2","category_name":"Sport"}])";
        lists["get_live_streams:1"] =
            R"([{"name":"TF1","stream_id":101,"category_id":"1","epg_channel_id":"tf1.fr"},{"name":"France 2","stream_id":102,"category_id":"1"}])";
        lists["get_live_streams:2"] = R"([{"name":"Eurosport","stream_id":201,"category_id":"2","tv_archive":1,"tv_archive_duration":3}])";
        lists["get_live_streams"] = lists["get_live_streams:1"].substr(0, lists["get_live_streams:1"].size() - 1) + "," +
                                      lists["get_live_streams:2"].substr(1);
        lists["get_vod_categories"] = R"([{"category_id":"5","category_name":"Action"}])";
        lists["get_vod_streams:5"] = R"([{"name":"Heat","stream_id":501,"category_id":"5","container_extension":"mkv"}])";
        lists["get_vod_streams"] = lists["get_vod_streams:5"];
        lists["get_series_categories"] = R"([{"category_id":"7","category_name":"Drama"}])";
        lists["get_series:7"] = R"([{"name":"Lost","series_id":701,"category_id":"7","cover":"http://img/lost.png"}])";
        lists["get_series"] = lists["get_series:7"];
        lists[""] = R"({"user_info":{"auth":1,"status":"Active"}})";
        for (auto &[key, body] : lists)
            answers.set(key, std::move(body));
        server.on("GET", "/player_api.php", [state = m_state](const httplib::Request &request, httplib::Response &response) {
            if (state->down) {
                response.status = 503;
                return;
            }
            if (request.get_param_value("password") != state->password.get()) {
                response.status = 401;
                return;
            }
            std::string key = request.get_param_value("action");
            if (request.has_param("category_id"))
                key += ":" + request.get_param_value("category_id");
            state->calls.increment(key);
            while (state->held && key == state->heldKey.get())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::string body = state->answers.find(key).value_or("[]");
            // A failure of one stream's listing ("get_simple_data_table#102") wins over its action's.
            const ListFailure failure =
                state->failures.find(key + "#" + request.get_param_value("stream_id")).value_or(state->failures[key]);
            switch (failure) {
            case ListFailure::none:
                if (const int trickle = state->trickleMs; trickle > 0) {
                    // A type that is never compressed: a compressor would hold the bytes back.
                    response.set_chunked_content_provider("application/octet-stream", [body, trickle](size_t offset, httplib::DataSink &sink) {
                        if (offset == body.size()) {
                            sink.done();
                            return true;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(trickle));
                        return sink.write(body.data() + offset, 1);
                    });
                    break;
                }
                response.set_content(body, "application/json");
                break;
            case ListFailure::serverError:
                response.status = 500;
                break;
            case ListFailure::cutOff:
                response.set_content_provider(body.size() * 2, "application/json", [body](size_t offset, size_t, httplib::DataSink &sink) {
                    if (offset > 0)
                        return false;
                    sink.write(body.data(), body.size());
                    return true;
                });
                break;
            case ListFailure::malformed:
                response.set_content(body.substr(0, body.size() - 2), "application/json");
                break;
            case ListFailure::webPage:
                response.set_content("<!DOCTYPE html><html><body>Service unavailable</body></html>", "text/html");
                break;
            }
        });
    }
    // A held answer is let go: the request that waits for it ends with the test.
    ~FakePortal() { held = false; }
    FakePortal(const FakePortal &) = delete;
    FakePortal &operator=(const FakePortal &) = delete;

    SharedTable<std::string> &answers = m_state->answers;
    SharedTable<int> &calls = m_state->calls;
    SharedTable<ListFailure> &failures = m_state->failures;
    std::atomic<bool> &down = m_state->down;
    // While `held` is set, the answer of the list `heldKey` ("get_live_streams:2") waits.
    std::atomic<bool> &held = m_state->held;
    SharedValue<std::string> &heldKey = m_state->heldKey;
    // While above 0, every answer comes one byte at a time, this many milliseconds apart.
    std::atomic<int> &trickleMs = m_state->trickleMs;
    SharedValue<std::string> &password = m_state->password;
};
