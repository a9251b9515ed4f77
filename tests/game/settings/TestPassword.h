// A developer password made up for one test run: 15 characters, never written in the sources (the
// game's own comes from the build), with letters in both cases so a case-flipped copy differs.
#pragma once

#include <cctype>
#include <random>
#include <string>

namespace settingstest {

inline std::string MakeTestPassword() {
    static const std::string alphabet = [] {
        std::string a;
        for (char c = 'a'; c <= 'z'; ++c) a += c;
        for (char c = 'A'; c <= 'Z'; ++c) a += c;
        for (char c = '0'; c <= '9'; ++c) a += c;
        return a + "!%*+-.";
    }();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string password;
    while (password.size() < 15) password += alphabet[pick(random)];
    password[3] = 'q';  // at least one letter of each case
    password[9] = 'R';
    return password;
}

// The same characters with every letter's case flipped.
inline std::string FlipCase(std::string text) {
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    }
    return text;
}

}  // namespace settingstest
