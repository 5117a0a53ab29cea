/*
 * Pins down the address and form-text helpers with literal inputs and results, without any
 * network. Encoding and decoding are checked as pairs, since what one writes the other must read
 * back. The last test covers the predicates that decide which addresses count as web addresses and
 * which may carry secrets.
 */
#include "runtime/net/url.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

TEST(Url, PercentEncodingKeepsOnlyUnreservedBytes) {
    struct Case {
        std::string text, encoded;
    };
    // Each row is checked in both directions. Escaping works on bytes, not characters, so the two
    // bytes C3 A9 become two escapes.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"Save the sheep ..save the world", "Save%20the%20sheep%20..save%20the%20world"},
        {"123,", "123%2C"},
        {"a&b=c?d/e#f+g%h", "a%26b%3Dc%3Fd%2Fe%23f%2Bg%25h"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(percentDecode(c.encoded), c.text) << c.encoded;
    }
    // Broken escapes stay as they are; "+" is a space only in form text.
    EXPECT_EQ(percentDecode("100%"), "100%");
    // Neither escape is complete: "zz" is not hexadecimal and "%4" lacks its second digit.
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecode("a+b"), "a+b");
    EXPECT_EQ(percentDecode("a+b", true), "a b");
}

TEST(Url, FormTextRoundTripsInOrder) {
    const FormVariables vars = {{"Uid", "1001,"}, {"Fullname", "Ada O'Hare"}, {"City", ""}};
    const std::string text = encodeForm(vars);
    EXPECT_EQ(text, "Uid=1001%2C&Fullname=Ada%20O%27Hare&City=");
    EXPECT_EQ(decodeForm(text), vars);
    // The empty piece between "&&" is dropped, "b" without "=" gets an empty value, and "=z" keeps
    // its empty name.
    EXPECT_EQ(decodeForm("a=1&&b&c=x+y&=z"),
              (FormVariables{{"a", "1"}, {"b", ""}, {"c", "x y"}, {"", "z"}}));
    // With a repeated name the first value wins.
    EXPECT_EQ(formValue(decodeForm("a=1&msg=2&msg=3"), "msg"), "2");
    EXPECT_FALSE(formValue(decodeForm("a=1"), "msg"));
}

TEST(Url, AddressesCompareByPage) {
    // Scheme and host are lowered, the scheme's default port goes and an empty path becomes "/".
    // The path keeps its case, as "/P" shows below.
    EXPECT_EQ(normalisedAddress("HTTP://Example.COM:80"), "http://example.com/");
    EXPECT_EQ(normalisedAddress("https://a.b:443/x?q=1#frag"), "https://a.b/x?q=1");
    EXPECT_EQ(normalisedAddress("http://a.b:8080/P"), "http://a.b:8080/P");
    EXPECT_EQ(addressBase("https://h/cb?code=1&state=2#_=_"), "https://h/cb");
    // The fragment is cut off before the query is split, and "%2B" ends as a plus sign, not a
    // space.
    EXPECT_EQ(queryOf("https://h/cb?code=a%2Bb&state=s#x"),
              (FormVariables{{"code", "a+b"}, {"state", "s"}}));
    EXPECT_EQ(withQuery("http://h/p", {{"uid", "1,"}}), "http://h/p?uid=1%2C");
    EXPECT_EQ(withQuery("http://h/p?a=1", {{"b", "2"}}), "http://h/p?a=1&b=2");
}

TEST(Url, OnlyHttpAndHttpsAddressesWithAHostAreWebAddresses) {
    EXPECT_TRUE(isHttpAddress("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(isHttpAddress("HTTPS://example.org"));
    for (const char* bad :
         {"file:///etc/passwd", "intent://x#Intent;end", "market://details", "javascript:alert(1)",
          "http://", "http:/x", "https://a b/", "ftp://h/", "", "about:blank"}) {
        EXPECT_FALSE(isHttpAddress(bad)) << bad;
    }
    // Secrets travel over https, or stay on this machine.
    for (const char* good : {"https://graph.example/oauth", "HTTPS://h:8443",
                             "http://127.0.0.1:9/x", "http://localhost/x", "http://[::1]:80/"})
        EXPECT_TRUE(isSecureAddress(good)) << good;
    for (const char* bad : {"http://graph.example/oauth", "http://127.0.0.1.example/",
                            "http://127.0.0.1@evil.example/", "http://localhost.evil.example:80",
                            "file:///etc/passwd", ""})
        EXPECT_FALSE(isSecureAddress(bad)) << bad;
    EXPECT_EQ(schemeOf("Custom+X:thing"), "custom+x");
    EXPECT_EQ(schemeOf("no scheme"), "");
}

}  // namespace
}  // namespace wh
