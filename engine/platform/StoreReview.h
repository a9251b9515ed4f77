// The store's in-app review, as a two-step asynchronous client: request a ticket, then launch the
// review flow with it. On the desktop both steps complete a few frames later (simulated; settings
// make either fail), and launching raises ReviewShown so the UI can show a small prompt.
#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, InvalidRequest };

// The ticket a successful request yields; good for one launch.
class ReviewInfo {
public:
    explicit ReviewInfo(int id) : _id(id) {}
    int Id() const { return _id; }
    bool Used() const { return _used; }

private:
    friend class StoreReview;
    int _id;
    bool _used = false;
};

class ReviewOperation : public AsyncOperation {
public:
    ReviewErrorCode Error() const { return _error; }
    // The ticket of a successful request; null otherwise and for launches.
    const std::shared_ptr<ReviewInfo>& GetResult() const { return _result; }

private:
    friend class StoreReview;
    friend struct StoreReviewState;
    ReviewErrorCode _error = ReviewErrorCode::NoError;
    std::shared_ptr<ReviewInfo> _result;
};

struct StoreReviewSettings {
    int requestFrames = 2;  // frames until a request completes (at least 1)
    int launchFrames = 3;   // frames until the review flow closes (at least 1)
    bool failRequest = false;
    bool failLaunch = false;
};

class StoreReview {
public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // A null or already used ticket completes with InvalidRequest.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);

    // Per engine; tests and the developer panel set them.
    static void SetSettings(StoreReviewSettings settings);
    static StoreReviewSettings Settings();
    static Event<>& ReviewShown();
};

}  // namespace engine
