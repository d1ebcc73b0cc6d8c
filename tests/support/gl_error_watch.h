#pragma once
// Every OpenGL error a test causes fails it, in the driver's own words. The test platform
// installs a GL_KHR_debug callback on each context it makes current (llvmpipe takes
// glEnable(GL_DEBUG_OUTPUT) on an ordinary context, so the tests draw on the same kind of
// context as the program). The output is synchronous: the callback runs inside the failing
// call, so a breakpoint in it stands at that call, and the failure lands in the test that made
// it. A test that provokes an error on purpose collects it with ExpectedGlErrors instead.

#include <functional>
#include <string>
#include <vector>

class GlErrorWatch {
  public:
    using Resolve = std::function<void*(const char* name)>;

    // On the current context; a test failure (and false) when it lacks GL_KHR_debug.
    bool install(const Resolve& resolve);

    // Called by the driver for every debug message; only errors of the API count.
    void onMessage(unsigned source, unsigned type, const char* message);

    // Where errors go while a test expects them; null: they fail the test.
    std::vector<std::string>* collected = nullptr;
};

class TestPlatform;

// While it lives, errors on the platform's context are kept in messages, in order, instead of
// failing the test.
class ExpectedGlErrors {
  public:
    explicit ExpectedGlErrors(TestPlatform& platform);
    ~ExpectedGlErrors();
    ExpectedGlErrors(const ExpectedGlErrors&) = delete;
    ExpectedGlErrors& operator=(const ExpectedGlErrors&) = delete;

    std::vector<std::string> messages;

  private:
    GlErrorWatch& watch;
    std::vector<std::string>* outer;
};
