/*
 * Routes every match report to one replaceable listener.
 */
#include "match/MatchObserver.h"

namespace ludo {
namespace {
MatchObserver silent;
MatchObserver* current = &silent;
}  // namespace

MatchObserver& Observer() {
  return *current;
}
// Borrowed, never deleted here: a listener must outlive its registration.
void SetObserver(MatchObserver* observer) {
  current = observer ? observer : &silent;
}

}  // namespace ludo
