// Engine::Service and FindService: one instance per type per engine, a fresh set for each engine, and
// teardown in reverse creation order where a service that is gone can no longer be found.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

std::vector<std::string> s_log;

struct EarlyService : Service {
    EarlyService() { s_log.push_back("make early"); }
    ~EarlyService() override;
    int value = 0;
};

struct LateService : Service {
    LateService() { s_log.push_back("make late"); }
    ~LateService() override {
        s_log.push_back(std::string("drop late, early found: ") +
                        (Engine::Get().FindService<EarlyService>() ? "yes" : "no"));
    }
};

// Made first, so it goes last: the later one must already be unreachable.
EarlyService::~EarlyService() {
    s_log.push_back(std::string("drop early, late found: ") +
                    (Engine::Get().FindService<LateService>() ? "yes" : "no"));
}

// Its constructor asks for another service, so the lookup table grows while this one is being made.
struct NestingService : Service {
    NestingService() { Engine::Get().Service<LateService>(); }
};

TEST(EngineService, OneInstancePerTypeAndNoneBeforeItIsMade) {
    s_log.clear();
    Engine e;
    EXPECT_EQ(e.FindService<EarlyService>(), nullptr);
    EarlyService& a = e.Service<EarlyService>();
    a.value = 7;
    EXPECT_EQ(&e.Service<EarlyService>(), &a);
    EXPECT_EQ(e.FindService<EarlyService>(), &a);
    EXPECT_EQ(e.FindService<LateService>(), nullptr);
    EXPECT_NE(static_cast<Service*>(&e.Service<LateService>()), static_cast<Service*>(&a));
    EXPECT_EQ(e.Service<EarlyService>().value, 7);
    EXPECT_EQ(s_log, (std::vector<std::string>{"make early", "make late"}));
}

TEST(EngineService, TeardownRunsInReverseAndHidesWhatIsGone) {
    s_log.clear();
    {
        Engine e;
        e.Service<EarlyService>();
        e.Service<LateService>();
    }
    EXPECT_EQ(s_log, (std::vector<std::string>{"make early", "make late", "drop late, early found: yes",
                                               "drop early, late found: no"}));
}

TEST(EngineService, EachEngineMakesItsOwn) {
    s_log.clear();
    {
        Engine e;
        e.Service<EarlyService>().value = 3;
    }
    Engine e;
    EXPECT_EQ(e.FindService<EarlyService>(), nullptr);
    EXPECT_EQ(e.Service<EarlyService>().value, 0);
    EXPECT_EQ(s_log.front(), "make early");
    EXPECT_EQ(std::count(s_log.begin(), s_log.end(), std::string("make early")), 2);
}

TEST(EngineService, AServiceMadeInsideAnotherIsFoundAfterwards) {
    s_log.clear();
    Engine e;
    NestingService& n = e.Service<NestingService>();
    EXPECT_EQ(e.FindService<NestingService>(), &n);
    LateService* late = e.FindService<LateService>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(&e.Service<LateService>(), late);
    EXPECT_EQ(s_log, (std::vector<std::string>{"make late"}));
}

}  // namespace
