// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Descriptors that services wait on (a socket for requests, the session bus). A thread polls
// them so the message loop need not: when one is ready it wakes the loop and waits until the
// services have run before it looks again, so an input nobody has read yet wakes the loop once.
#include <functional>

namespace platform::service::watch {

void add(int id, int fd);
void remove(int id);
// The message loop ran the services.
void served();
void setWaker(std::function<void()> waker);

}  // namespace platform::service::watch
