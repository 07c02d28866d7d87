#pragma once

// The student frame at one destination, the only page of a stack, for the
// destinations' widget tests.

#include "recorded_reply.h"
#include "screens/student/student_shell.h"
#include "frame_destination_harness.h"

template<typename Screen>
using StudentDestination = FrameDestination<StudentShell, Screen>;
