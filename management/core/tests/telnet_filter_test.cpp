// The telnet filter: answers to every option, once per change; text with IAC IAC, without
// subnegotiations and escape sequences.
#include <gtest/gtest.h>

#include "management/core/telnet_filter.h"

namespace mqt {
namespace {

using namespace telnet;

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

struct Result {
  std::string text, reply;
};

Result feed(TelnetFilter& f, const std::string& in) {
  Result r;
  f.Feed(reinterpret_cast<const std::uint8_t*>(in.data()), in.size(), r.text, r.reply);
  return r;
}

TEST(TelnetFilter, EveryDoGetsWontAndEveryWillButEchoAndSgaGetsDont) {
  constexpr int NAWS = 31, TTYPE = 24, TSPEED = 32, ENVIRON = 36, XDISPLOC = 35, LINEMODE = 34, BINARY = 0, AUTH = 37,
                ENCRYPT = 38;
  for (int opt :
       {NAWS, TTYPE, TSPEED, ENVIRON, XDISPLOC, LINEMODE, BINARY, int{OPT_ECHO}, AUTH, ENCRYPT, int{OPT_SGA}}) {
    TelnetFilter f;
    EXPECT_EQ(feed(f, bytes({IAC, DO, opt})).reply, bytes({IAC, WONT, opt})) << opt;
    EXPECT_EQ(feed(f, bytes({IAC, DO, opt})).reply, "") << "answered twice: " << opt;
    const bool accepted = opt == OPT_ECHO || opt == OPT_SGA;
    EXPECT_EQ(feed(f, bytes({IAC, WILL, opt})).reply, bytes({IAC, accepted ? DO : DONT, opt})) << opt;
    EXPECT_EQ(feed(f, bytes({IAC, WILL, opt})).reply, "") << opt;
  }
}

TEST(TelnetFilter, AnswersAgainOnlyAfterAChange) {
  TelnetFilter f;
  EXPECT_EQ(feed(f, bytes({IAC, WILL, OPT_ECHO})).reply, bytes({IAC, DO, OPT_ECHO}));
  EXPECT_EQ(feed(f, bytes({IAC, WONT, OPT_ECHO})).reply, bytes({IAC, DONT, OPT_ECHO}));
  EXPECT_EQ(feed(f, bytes({IAC, WILL, OPT_ECHO})).reply, bytes({IAC, DO, OPT_ECHO}));
  EXPECT_EQ(feed(f, bytes({IAC, WONT, 31})).reply, "");  // never agreed: nothing to confirm
  EXPECT_EQ(feed(f, bytes({IAC, DONT, 31})).reply, "");
}

TEST(TelnetFilter, TextKeepsDoubledIacDropsCommandsSubnegotiationsAndEscapes) {
  TelnetFilter f;
  const std::string in = "lo" + bytes({IAC, IAC}) + "gin" + bytes({IAC, 241 /*NOP*/}) +
                         bytes({IAC, SB, 24, 1, IAC, IAC, 9, IAC, SE}) + ":" + "\x1b[6n" + "\x1b[1;32m ok\x1b[0m" +
                         "\x1b]0;title\x07" + "\x1b(B!" + std::string(1, '\0') + "\a";
  const Result r = feed(f, in);
  EXPECT_EQ(r.text, "lo\xffgin: ok!");
  EXPECT_EQ(r.reply, "");
}

TEST(TelnetFilter, SplitAnywhereGivesTheSameResult) {
  const std::string in = bytes({IAC, DO, 24, IAC, WILL, 1}) + "a\x1b[12;3Hb" +
                         bytes({IAC, SB, 31, 0, 80, 0, 24, IAC, SE}) + "c" + bytes({IAC, IAC}) + "d";
  TelnetFilter whole;
  const Result all = feed(whole, in);
  for (std::size_t cut = 0; cut <= in.size(); ++cut) {
    TelnetFilter f;
    Result a = feed(f, in.substr(0, cut));
    const Result b = feed(f, in.substr(cut));
    EXPECT_EQ(a.text + b.text, all.text) << cut;
    EXPECT_EQ(a.reply + b.reply, all.reply) << cut;
  }
  EXPECT_EQ(all.text,
            "abc\xff"
            "d");
}

TEST(TelnetFilter, AnEndlessSubnegotiationIsGivenUp) {
  TelnetFilter f;
  std::string in = bytes({IAC, SB, 24});
  in += std::string(kSubnegotiationMax + 10, 'x');
  in += "after";
  const Result r = feed(f, in);
  EXPECT_LE(r.text.size(), 20u);
  EXPECT_NE(r.text.find("after"), std::string::npos);
}

}  // namespace
}  // namespace mqt
