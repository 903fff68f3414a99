/*
 * Supplies the default waits through a holder that watches no other.
 */
#include "core/wait_schedule.h"

namespace zazo {

const Provider<WaitSchedule> waitScheduleProvider([](Ref) { return WaitSchedule{}; }, "waitScheduleProvider");

} // namespace zazo
