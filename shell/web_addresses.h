#pragma once
// The addresses the web panels open and the score server's pages, built from the settings with
// every value percent-encoded; the score server's reply test; the check of a stored `uid`.

#include <string>
#include <string_view>

#include "shell/web_settings.h"

namespace wh {

inline constexpr const char* kInviteMessage = "Save the sheep ..save the world";

std::string scoreCreateAddress(const WebSettings& settings);
std::string scoreUpdateAddress(const WebSettings& settings);
// The score view page without a query (the invite dialog's return address).
std::string scoreViewAddress(const WebSettings& settings);
// The score table of one player: the view page with "uid" set to the stored `uid`.
std::string scoreTableAddress(const WebSettings& settings, std::string_view uid);
// The invite dialog: app_id, message, redirect_uri and display, in that order.
std::string inviteAddress(const WebSettings& settings);
std::string advertAddress(const WebSettings& settings);

// A reply is accepted when it carries a `msg` that is not empty and, encoded again (its
// variables in the order received), begins with "msg=1".
bool acceptedReply(std::string_view body);

// A user's id from the social network: decimal digits, at least one.
bool validUserId(std::string_view id);
// A stored `uid`: a user's id followed by one comma.
bool validUid(std::string_view uid);

}  // namespace wh
