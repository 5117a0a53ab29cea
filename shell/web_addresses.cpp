/*
 * Builds page addresses by appending fixed paths to the configured sites, and tests score replies
 * and stored ids. The sites must come without a trailing slash, and empty ones are for the caller
 * to rule out.
 */
#include "shell/web_addresses.h"

#include <algorithm>

#include "runtime/net/url.h"

namespace wh {

namespace {

std::string scorePage(const WebSettings& s, const char* page) {
    return s.makerSite + "/woolhaven/" + page;
}

}  // namespace

std::string scoreCreateAddress(const WebSettings& s) {
    return scorePage(s, "score_create.php");
}

std::string scoreUpdateAddress(const WebSettings& s) {
    return scorePage(s, "score_update.php");
}

std::string scoreViewAddress(const WebSettings& s) {
    return scorePage(s, "score_view.php");
}

std::string scoreTableAddress(const WebSettings& s, std::string_view uid) {
    return withQuery(scoreViewAddress(s), {{"uid", std::string(uid)}});
}

std::string inviteAddress(const WebSettings& s) {
    return withQuery(s.socialDialogHost + "/dialog/apprequests",
                     {{"app_id", s.socialAppId},
                      {"message", kInviteMessage},
                      {"redirect_uri", scoreViewAddress(s)},
                      {"display", "touch"}});
}

std::string advertAddress(const WebSettings& s) {
    return s.advertSite + "/woolhaven/leadbolt.html";
}

// Order matters, and the test is on a prefix: "msg=1&uid=5" and "msg=10" pass, while "uid=5&msg=1"
// fails.
bool acceptedReply(std::string_view body) {
    const FormVariables variables = decodeForm(body);
    const auto msg = formValue(variables, "msg");
    if (!msg || msg->empty()) return false;
    return encodeForm(variables).starts_with("msg=1");
}

bool validUserId(std::string_view id) {
    // The emptiness test is needed because all_of is true for an empty range.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool validUid(std::string_view uid) {
    // "12," passes; "12", "," and "1,2," fail. Testing for the comma first keeps size() - 1 from
    // wrapping on empty text.
    return uid.ends_with(',') && validUserId(uid.substr(0, uid.size() - 1));
}

}  // namespace wh
