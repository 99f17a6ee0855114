// The program's end when an exception escapes or noexcept is broken.
#include <cstdlib>

// Kept: replaces libstdc++'s handler, which prints the exception's demangled
// type to a console the program does not have; its demangler alone is about a
// twentieth of the executable.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
