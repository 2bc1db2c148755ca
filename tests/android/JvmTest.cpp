// The Java VM shares this process with the sanitizers. HotSpot uses SIGSEGV
// itself (implicit null checks, safepoint polls) and installs its handlers
// after ASan's, passing on the faults that are not its own; clang's ASan by
// default lets a later handler take SIGSEGV over. If a toolchain ever kept
// SIGSEGV to itself (handle_segv=2), this test says so instead of a crash in
// some other test.
#include <gtest/gtest.h>

#include "android/Jvm.h"

// The VM keeps its own allocations (method ids, class data, thread records)
// for the life of the process; only those are not reported as leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\nleak:libjava.so\n"; }

namespace hc::test {
namespace {

TEST(JvmInThisProcess, TheVmsOwnNullChecksWork) {
  JNIEnv* env = Jvm::env();
  LocalFrame frame;
  jclass checks = Jvm::Class("com.handclinic.host.test.NullChecks");
  jmethodID run = env->GetStaticMethodID(checks, "run", "(I)I");
  EXPECT_EQ(env->CallStaticIntMethod(checks, run, 400000), 200000);
  Jvm::ExpectNoException("NullChecks.run");
}

}  // namespace
}  // namespace hc::test
