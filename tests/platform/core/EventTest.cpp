/*
 * Checks the order, removal and re-entrancy rules of Event without starting an engine. Handlers
 * append their name to one shared list; Fire empties it, invokes the event and returns the names
 * in the order they ran. A handler is removed either by an equal target, for free functions and
 * bound methods, or by the token that += returned, for lambdas. An invocation works on the
 * handlers subscribed when it began, so changes made by a handler show from the next one.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Global because the free functions have no object to write to; SetUp empties it so that no test
// sees another's calls.
std::vector<std::string> g_calls;

void FreeA() { g_calls.push_back("freeA"); }
void FreeB() { g_calls.push_back("freeB"); }

struct Listener {
    // Tells apart two objects that are bound to the same method.
    std::string name;
    void OnFire() { g_calls.push_back(name + ".OnFire"); }
    void OnOther() { g_calls.push_back(name + ".OnOther"); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    // Invokes and returns the calls it made.
    std::vector<std::string> Fire(const Event<>& e) {
        g_calls.clear();
        e.Invoke();
        return g_calls;
    }

    using Calls = std::vector<std::string>;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrder) {
    Event<> e;
    Listener a{"a"};
    // FreeB goes in first and FreeA last, so an order by name or by kind of handler would fail
    // here.
    e += FreeB;
    e += Bind(&a, &Listener::OnFire);
    e += [] { g_calls.push_back("lambda"); };
    e += FreeA;
    EXPECT_EQ(Fire(e), (Calls{"freeB", "a.OnFire", "lambda", "freeA"}));
    EXPECT_EQ(e.Count(), 4u);
}

TEST_F(EventTest, DuplicatesAreAllowedAndEachRuns) {
    Event<> e;
    Listener a{"a"};
    e += Bind(&a, &Listener::OnFire);
    e += Bind(&a, &Listener::OnFire);
    e += FreeA;
    e += FreeA;
    EXPECT_EQ(Fire(e), (Calls{"a.OnFire", "a.OnFire", "freeA", "freeA"}));
}

TEST_F(EventTest, RemovingTakesOutTheLastMatchingSubscription) {
    Event<> e;
    Listener a{"a"};
    Listener b{"b"};
    e += Bind(&a, &Listener::OnFire);
    e += FreeA;
    e += Bind(&b, &Listener::OnFire);
    e += Bind(&a, &Listener::OnFire);
    e += FreeB;
    e += FreeA;
    // The list is a, FreeA, b, a, FreeB, FreeA. Removal takes the second a and the second FreeA,
    // which leaves a, FreeA, b, FreeB. Taking the first match instead would leave b ahead of a.
    e -= Bind(&a, &Listener::OnFire);
    e -= FreeA;
    EXPECT_EQ(Fire(e), (Calls{"a.OnFire", "freeA", "b.OnFire", "freeB"}));
    e -= Bind(&a, &Listener::OnFire);
    e -= FreeA;
    EXPECT_EQ(Fire(e), (Calls{"b.OnFire", "freeB"}));
}

TEST_F(EventTest, RemovingSomethingNotSubscribedChangesNothing) {
    Event<> e;
    Listener a{"a"};
    Listener b{"b"};
    e += Bind(&a, &Listener::OnFire);
    e -= FreeA;
    e -= Bind(&b, &Listener::OnFire);   // same method, other object
    e -= Bind(&a, &Listener::OnOther);  // same object, other method
    e -= Event<>::Token{12345};
    EXPECT_EQ(Fire(e), (Calls{"a.OnFire"}));
}

TEST_F(EventTest, BoundHandlersCompareByObjectAndMethod) {
    Listener a{"a"};
    Listener b{"b"};
    // Each Bind makes a new object, so -= can match one made on the spot only because the
    // comparison looks at the target.
    EXPECT_TRUE(Bind(&a, &Listener::OnFire).SameTarget(Bind(&a, &Listener::OnFire)));
    EXPECT_FALSE(Bind(&a, &Listener::OnFire).SameTarget(Bind(&b, &Listener::OnFire)));
    EXPECT_FALSE(Bind(&a, &Listener::OnFire).SameTarget(Bind(&a, &Listener::OnOther)));
}

TEST_F(EventTest, LambdaTokensRemoveExactlyTheirOwnSubscription) {
    Event<> e;
    int counter = 0;
    auto add = [&counter] { ++counter; };
    Event<>::Token first = e += add;
    // The same lambda once more: lambdas cannot be compared, so the two subscriptions differ by
    // their tokens alone.
    Event<>::Token second = e += add;
    Event<>::Token third = e += [&counter] { counter += 100; };
    EXPECT_NE(first, second);
    e -= second;
    e.Invoke();
    // 1 from first and 100 from third. Once third is gone too, first adds another 1, which makes
    // 102.
    EXPECT_EQ(counter, 101);
    e -= second;  // already gone
    e -= third;
    e.Invoke();
    EXPECT_EQ(counter, 102);
    e -= first;
    EXPECT_TRUE(e.Empty());
}

TEST_F(EventTest, CapturelessLambdasHaveTokensToo) {
    Event<> e;
    // Without captures the lambda could also pass for a plain function, yet it has to be removable
    // by token like the others.
    Event<>::Token t = e += [] { g_calls.push_back("x"); };
    e += [] { g_calls.push_back("y"); };
    e -= t;
    EXPECT_EQ(Fire(e), (Calls{"y"}));
}

TEST_F(EventTest, HandlerRemovingItselfStillLetsEveryoneRunThisTime) {
    Event<> e;
    Event<>::Token self = 0;
    e += FreeA;
    // Assignment groups from the right, so self gets the token that += returns. The lambda
    // captures self by reference and so sees that token, not the 0 it held when the lambda was
    // made.
    self = e += [&] {
        g_calls.push_back("once");
        e -= self;
    };
    e += FreeB;
    EXPECT_EQ(Fire(e), (Calls{"freeA", "once", "freeB"}));
    EXPECT_EQ(Fire(e), (Calls{"freeA", "freeB"}));
}

TEST_F(EventTest, HandlerRemovingALaterOneDoesNotSkipItThisTime) {
    Event<> e;
    Listener c{"c"};
    e += [&] {
        g_calls.push_back("remover");
        e -= Bind(&c, &Listener::OnFire);
    };
    e += FreeA;
    e += Bind(&c, &Listener::OnFire);
    // The bound handler is already unsubscribed when its turn comes, yet it runs this once. An
    // object must therefore stay alive until the invocation is over, even if its handler was
    // removed.
    EXPECT_EQ(Fire(e), (Calls{"remover", "freeA", "c.OnFire"}));
    EXPECT_EQ(Fire(e), (Calls{"remover", "freeA"}));
}

TEST_F(EventTest, HandlerAddedDuringInvocationRunsFromTheNextTime) {
    Event<> e;
    bool added = false;
    e += [&] {
        g_calls.push_back("adder");
        // The flag keeps the list at one FreeB; without it, each firing would add another.
        if (!added) e += FreeB;
        added = true;
    };
    EXPECT_EQ(Fire(e), (Calls{"adder"}));
    EXPECT_EQ(Fire(e), (Calls{"adder", "freeB"}));
}

TEST_F(EventTest, ClearingOrDestroyingTheEventDuringInvocationIsSafe) {
    Event<> cleared;
    // Empties the very list it is called from; FreeA still runs, and the event is empty
    // afterwards.
    cleared += [&] { cleared.Clear(); };
    cleared += FreeA;
    EXPECT_EQ(Fire(cleared), (Calls{"freeA"}));
    EXPECT_TRUE(cleared.Empty());

    // An owner destroyed by one of its own handlers, as a dying object can be.
    auto owner = std::make_unique<Event<>>();
    Event<>* raw = owner.get();
    *raw += [&] { owner.reset(); };
    *raw += FreeB;
    g_calls.clear();
    // The first handler destroys the event while Invoke is still running, and FreeB has to be
    // called all the same, so Invoke cannot rely on the event's members after a handler has run.
    // raw dangles once this returns.
    raw->Invoke();
    EXPECT_EQ(g_calls, (Calls{"freeB"}));
    EXPECT_EQ(owner, nullptr);
}

TEST_F(EventTest, ArgumentsReachEveryHandler) {
    Event<int, const std::string&> e;
    std::vector<std::string> seen;
    e += [&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); };
    e += [&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); };
    e(7, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"x7", "7x"}));

    Event<int&> byRef;
    byRef += [](int& v) { v += 1; };
    // Both handlers work on the caller's variable: (1 + 1) * 10 = 20. In the opposite order it
    // would be 1 * 10 + 1 = 11.
    byRef += [](int& v) { v *= 10; };
    int value = 1;
    byRef(value);
    EXPECT_EQ(value, 20);
}

TEST_F(EventTest, BoundMemberWithArgument) {
    struct Counter {
        int total = 0;
        void Add(int n) { total += n; }
    } counter;
    Event<int> e;
    e += Bind(&counter, &Counter::Add);
    e += Bind(&counter, &Counter::Add);
    e(5);
    EXPECT_EQ(counter.total, 10);
    // Takes out one of two equal subscriptions, so the next call adds 5 once: 10 + 5 = 15.
    e -= Bind(&counter, &Counter::Add);
    e(5);
    EXPECT_EQ(counter.total, 15);
}

TEST_F(EventTest, InvokingAnEmptyEventDoesNothing) {
    Event<> e;
    EXPECT_TRUE(e.Empty());
    EXPECT_EQ(Fire(e), Calls{});
    e += FreeA;
    e -= FreeA;
    // An event that has lost its handlers must look the same as a new one.
    EXPECT_TRUE(e.Empty());
    EXPECT_EQ(Fire(e), Calls{});
}

}  // namespace
}  // namespace engine
