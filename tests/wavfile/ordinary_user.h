#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace wavtest {

// The user and group a test run as root hands work to: "nobody".
constexpr uid_t kOrdinaryUid = 65534;
constexpr gid_t kOrdinaryGid = 65534;

// Runs `work` as an ordinary user and returns what it returned: in a child
// process under kOrdinaryUid and kOrdinaryGid when the test runs as root,
// directly otherwise. Empty when the child could not become that user.
std::optional<std::string> AsOrdinaryUser(const std::function<std::string()>& work);

// The uid the work above runs under.
uid_t OrdinaryUid();

}  // namespace wavtest
