#pragma once
// Small set-up steps shared by the model tests.
#include <memory>

#include "model/section.h"
#include "model/session.h"

// Files a new empty session with the number in the section.
inline SessionOne_kk* FileNewSession(GroupOne_kk& group, const RSnum_kk& number) {
  auto session = std::make_unique<SessionOne_kk>();
  session->Set_RSnum(number);
  return group.FileSession(std::move(session));
}
