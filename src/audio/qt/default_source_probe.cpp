/*
 * Asks the PulseAudio server which source is its default and whether that source monitors a sink,
 * blocking the caller meanwhile. ProbeDefaultSource connects, asks for the name and then has that
 * name described, and gives up at the first step that fails. The server's replies arrive in
 * callbacks that run only while Iterate turns the main loop on the calling thread, so they can
 * write to an Answer on the waiting function's stack. A single deadline, set at construction,
 * covers all the steps together.
 */
#include "audio/qt/default_source_probe.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace audio {

namespace {

constexpr auto kPatience = std::chrono::seconds(2);
constexpr int kPollMicroseconds = 50'000;

struct MainloopFree {
    void operator()(pa_mainloop* loop) const { pa_mainloop_free(loop); }
};
struct ContextUnref {
    void operator()(pa_context* context) const {
        // Unref only gives up this reference, so the connection is ended explicitly first.
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct OperationUnref {
    void operator()(pa_operation* operation) const { pa_operation_unref(operation); }
};

// One question to the server at a time, each answered within the patience.
class ServerQuestions {
  public:
    ServerQuestions() : deadline_(std::chrono::steady_clock::now() + kPatience) {}

    bool Connect() {
        if (!loop_) {
            return false;
        }
        context_.reset(pa_context_new(pa_mainloop_get_api(loop_.get()), "quenmora-probe"));
        if (!context_ ||
            pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            return false;
        }
        while (true) {
            const pa_context_state_t state = pa_context_get_state(context_.get());
            if (state == PA_CONTEXT_READY) {
                return true;
            }
            // The connecting states count as good too, so the loop keeps turning through them and
            // leaves early only on a failed or ended connection, or when Iterate gives up.
            if (!PA_CONTEXT_IS_GOOD(state) || !Iterate()) {
                return false;
            }
        }
    }

    std::optional<std::string> DefaultSourceName() {
        struct Answer {
            bool done = false;
            std::string name;
        } answer;
        const auto take = [](pa_context*, const pa_server_info* info, void* data) {
            auto& reply = *static_cast<Answer*>(data);
            if (info != nullptr && info->default_source_name != nullptr) {
                // Copied into the string because the info belongs to the library and is valid only
                // during the callback.
                reply.name = info->default_source_name;
            }
            reply.done = true;
        };
        if (!Await(pa_context_get_server_info(context_.get(), take, &answer), answer.done)) {
            return std::nullopt;
        }
        return answer.name;
    }

    // Whether the source is there and whether it monitors a sink.
    std::optional<DefaultSource> Describe(const std::string& name) {
        struct Answer {
            bool done = false;
            DefaultSource kind = DefaultSource::none;
        } answer;
        const auto take = [](pa_context*, const pa_source_info* info, int endOfList, void* data) {
            auto& reply = *static_cast<Answer*>(data);
            // The reply is a list: one call for the source, then a closing call with endOfList
            // nonzero. An unknown name brings only a closing call with a negative value, which
            // leaves kind at none.
            if (endOfList != 0 || info == nullptr) {
                reply.done = true;
                return;
            }
            reply.kind = info->monitor_of_sink != PA_INVALID_INDEX ? DefaultSource::monitor
                                                                   : DefaultSource::usable;
        };
        if (!Await(pa_context_get_source_info_by_name(context_.get(), name.c_str(), take, &answer),
                   answer.done)) {
            return std::nullopt;
        }
        return answer.kind;
    }

  private:
    bool Await(pa_operation* started, const bool& done) {
        // Releasing the operation does not cancel it. After a false result the loop must not be
        // turned again, because a late reply would write to an Answer that no longer exists.
        const std::unique_ptr<pa_operation, OperationUnref> operation(started);
        if (!operation) {
            return false;
        }
        while (!done) {
            if (!Iterate()) {
                return false;
            }
        }
        return true;
    }

    bool Iterate() {
        if (std::chrono::steady_clock::now() > deadline_) {
            return false;
        }
        // The poll waits at most 50 ms, so the deadline is checked again even when the server
        // stays silent.
        return pa_mainloop_prepare(loop_.get(), kPollMicroseconds) >= 0 &&
               pa_mainloop_poll(loop_.get()) >= 0 && pa_mainloop_dispatch(loop_.get()) >= 0;
    }

    std::chrono::steady_clock::time_point deadline_;
    std::unique_ptr<pa_mainloop, MainloopFree> loop_{pa_mainloop_new()};
    // Declared after the loop, so that it goes first.
    std::unique_ptr<pa_context, ContextUnref> context_;
};

}  // namespace

DefaultSource ProbeDefaultSource() {
    ServerQuestions server;
    if (!server.Connect()) {
        return DefaultSource::noServer;
    }
    const std::optional<std::string> name = server.DefaultSourceName();
    if (!name) {
        return DefaultSource::noServer;
    }
    if (name->empty()) {
        return DefaultSource::none;
    }
    return server.Describe(*name).value_or(DefaultSource::noServer);
}

}  // namespace audio
