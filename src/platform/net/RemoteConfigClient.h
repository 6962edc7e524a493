#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Fields.h"

namespace engine {

// One asynchronous step of the remote-configuration service. It finishes on the main thread,
// during a frame; callers poll isDone (a sequence waits with WaitUntil).
class RemoteConfigTask {
public:
    bool isDone() const { return _done; }
    // Finished without a failure.
    bool succeeded() const { return _done && _ok; }
    // Why it failed (never holds a credential); empty while running or on success.
    const std::string& error() const { return _error; }

    // Service side: marks the step finished.
    void Finish(bool ok, std::string error = {}) {
        _done = true;
        _ok = ok;
        _error = std::move(error);
    }
    // A step that is already finished.
    static std::shared_ptr<RemoteConfigTask> Finished(bool ok, std::string error = {}) {
        auto task = std::make_shared<RemoteConfigTask>();
        task->Finish(ok, std::move(error));
        return task;
    }

private:
    bool _done = false;
    bool _ok = false;
    std::string _error;
};

// Where a completed fetch's configuration came from.
enum class RemoteConfigOrigin {
    Remote,  // the service sent it
    Empty,   // no service is configured: an empty configuration
};

// What a completed fetch reports; the configuration itself is the client's appConfig.
struct RemoteConfigResponse {
    RemoteConfigOrigin origin = RemoteConfigOrigin::Remote;
};

// The remote-configuration service as the game sees it: a connectivity check, services start,
// anonymous sign-in and a fetch of the app configuration (a JSON object of keys and values).
// Every step runs off the main thread; continuations, the fetch-completed event and the log
// lines come on the main thread from Poll, which the engine calls at the start of every frame.
// A failed step logs one line, finishes its task as failed and changes nothing.
class RemoteConfigClient {
public:
    virtual ~RemoteConfigClient() = default;

    // Whether the service can be reached at all; without it the game neither starts the
    // services nor signs in, and a fetch completes with whatever configuration is at hand.
    virtual bool internetReachable() const = 0;
    // Starts the game services.
    virtual std::shared_ptr<RemoteConfigTask> InitializeServices() = 0;
    // Whether a player (anonymous or not) is signed in.
    virtual bool isSignedIn() const = 0;
    // Signs in an anonymous player.
    virtual std::shared_ptr<RemoteConfigTask> SignInAnonymously() = 0;
    // Fetches the app configuration; on success appConfig is replaced and fetchCompleted raised.
    virtual std::shared_ptr<RemoteConfigTask> FetchConfigs(const Json& userAttributes, const Json& appAttributes) = 0;
    // The configuration of the last completed fetch (an empty object before one).
    virtual const Json& appConfig() const = 0;
    // Runs the continuations of finished requests (main thread).
    virtual void Poll() = 0;

    // Raised on the main thread when a fetch completes.
    Event<const RemoteConfigResponse&> fetchCompleted;
};

}  // namespace engine
