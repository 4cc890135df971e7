// A setting that the system may take only in part (tcsetattr says it
// succeeded when any one change took; SetConsoleMode may drop a mode it
// does not know): made, read back, and made again a few times at most, until
// what is read back is what was wanted. Async-signal-safe where the attempt
// is, for the terminal's is made from signal handlers too.
#pragma once

#include <cstdint>

namespace report {

inline constexpr int SETTING_ATTEMPTS = 3;

enum class SettingAttempt : std::uint8_t {
  TOOK,     // read back as wanted
  PARTLY,   // read back otherwise: worth another attempt
  REFUSED,  // the call itself failed: no other attempt will do better
};

// Makes `attempt()` until it took, SETTING_ATTEMPTS times at most; true when
// it took.
template <typename Attempt>
bool SetUntilItTakes(Attempt attempt) {
  for (int made = 0; made < SETTING_ATTEMPTS; ++made) {
    switch (attempt()) {
      case SettingAttempt::TOOK:
        return true;
      case SettingAttempt::REFUSED:
        return false;
      case SettingAttempt::PARTLY:
        break;
    }
  }
  return false;
}

}  // namespace report
