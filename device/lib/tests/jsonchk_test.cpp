#include "device/lib/jsonchk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
  const char* text;
  int result;
};

TEST(JsonCheck, GrammarCases) {
  const Case cases[] = {
      {"{}", 0},
      {"[1, 2, {\"a\": null}]", 0},
      {" [true,false,null,\"x\\u00e9\\n\",-0.5e+10,1E-2,0] ", 0},
      {"{\"k\":{\"n\":[]},\"m\":\"\\\"\"}", 0},
      {"[1, 2", -ENOENT},
      {"[1,,2]", -1},
      {"   \n\t", -ENOENT},
      {"", -ENOENT},
      {"1", -1},
      {"\"text\"", -1},
      {"[1.]", -1},  // a point needs a digit after it
      {"[.5]", -1},
      {"[01]", -1},
      {"[1e]", -1},
      {"[-]", -1},
      {"[\"a\tb\"]", -1},
      {"[\"\\x\"]", -1},
      {"[\"\\u12G4\"]", -1},
      {"{\"a\" 1}", -1},
      {"{\"a\":1,}", -1},
      {"{,}", -1},
      {"[tru]", -1},
      {"[nul", -ENOENT},
      {"{\"a\":1}}", -1},
      {"[]x", -1},
      {"[\"\xc3\xa9\"]", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(JSONCHK_Check(c.text, 20), c.result) << c.text;
}

TEST(JsonCheck, DepthIsBounded) {
  std::string ok = std::string(19, '[') + std::string(19, ']');
  EXPECT_EQ(JSONCHK_Check(ok.c_str(), 20), 0);
  std::string deep = std::string(20, '[') + std::string(20, ']');
  JSONCHK* jc = JSONCHK_New(20);
  for (int i = 0; i < 19; ++i) ASSERT_TRUE(JSONCHK_Char(jc, '['));
  EXPECT_FALSE(JSONCHK_Char(jc, '['));  // the 20th bracket: the checker is gone
  EXPECT_EQ(JSONCHK_Check(deep.c_str(), 20), -1);
  EXPECT_EQ(JSONCHK_New(0), nullptr);
}

TEST(JsonCheck, LengthFormTakesEmbeddedNulAsAControlCharacter) {
  const char text[] = "[\"a\0b\"]";
  EXPECT_EQ(JSONCHK_CheckLen(text, sizeof text - 1, 20), -1);
  EXPECT_EQ(JSONCHK_Check(text, 20), -ENOENT);  // the terminated form stops at the NUL
  EXPECT_EQ(JSONCHK_CheckLen("[1]garbage", 3, 20), 0);
  EXPECT_EQ(JSONCHK_CheckLen(nullptr, 0, 20), -ENOENT);
}

TEST(JsonCheck, CharAndDoneStream) {
  JSONCHK* jc = JSONCHK_New(8);
  for (char ch : std::string("{\"a\":[1]}")) ASSERT_TRUE(JSONCHK_Char(jc, ch));
  EXPECT_TRUE(JSONCHK_Done(jc));
  jc = JSONCHK_New(8);
  JSONCHK_Char(jc, '[');
  EXPECT_FALSE(JSONCHK_Done(jc));
}

// The public JSON test suite: y_ files must pass and n_ files fail, except where RFC 4627 (which
// this checker follows) differs from the suite's RFC 8259: a text must be an object or array.
TEST(JsonCheck, PublicTestSuite) {
  std::filesystem::path dir = ZPT_JSON_SUITE_DIR;
  if (const char* d = std::getenv("JSON_TEST_SUITE")) dir = d;
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << "JSON test suite not found at " << dir;
  int checked = 0;
  std::vector<std::string> wrong;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name[0] != 'y' && name[0] != 'n') continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    size_t first = text.find_first_not_of(" \t\r\n");
    bool scalarRoot = first != std::string::npos && text[first] != '[' && text[first] != '{';
    bool invalidUtf8 = name.find("utf8") != std::string::npos || name.find("UTF8") != std::string::npos ||
                       name.find("invalid-utf-8") != std::string::npos || name.find("lone_utf8") != std::string::npos ||
                       name.find("overlong") != std::string::npos || name.find("UTF-8") != std::string::npos;
    int r = JSONCHK_CheckLen(text.data(), text.size(), 1024);
    ++checked;
    if (name[0] == 'y') {
      if (scalarRoot) EXPECT_NE(r, 0) << name;  // RFC 4627: not a JSON text
      else if (r != 0) wrong.push_back(name);
    } else if (r == 0 && !invalidUtf8) {
      wrong.push_back(name);  // bytes are not decoded, so only broken UTF-8 may pass
    }
  }
  EXPECT_GT(checked, 250);
  EXPECT_TRUE(wrong.empty()) << [&] {
    std::string all;
    for (auto& w : wrong) all += w + " ";
    return all;
  }();
}

// Differential: random documents and mutations of them, judged by Python's json module. The
// checker does not decode UTF-8 (bytes of 128 and above are "other"), so Python reads the bytes
// with surrogateescape to judge the same thing.
std::string randomValue(std::mt19937& rng, int depth) {
  std::uniform_int_distribution<int> pick(0, depth > 4 ? 5 : 7);
  switch (pick(rng)) {
    case 0: return "null";
    case 1: return rng() % 2 ? "true" : "false";
    case 2: {
      std::string n = (rng() % 3 == 0 ? "-" : "") + std::to_string(rng() % 100000);
      if (rng() % 2) n += "." + std::to_string(rng() % 1000);
      if (rng() % 4 == 0)
        n += (rng() % 2 ? "e" : "E") + std::string(rng() % 2 ? "-" : "+") + std::to_string(rng() % 40);
      return n;
    }
    case 3:
    case 4:
    case 5: {
      static const char* parts[] = {"a", "\\n", "\\\"", "\\u00e9", "\xc3\xa9", " ", "\\/", "xyz", "\\\\"};
      std::string s = "\"";
      for (int i = static_cast<int>(rng() % 5); i > 0; --i) s += parts[rng() % 9];
      return s + "\"";
    }
    case 6: {
      std::string a = "[";
      for (int i = static_cast<int>(rng() % 4); i > 0; --i) a += randomValue(rng, depth + 1) + (i > 1 ? ", " : "");
      return a + "]";
    }
    default: {
      std::string o = "{";
      for (int i = static_cast<int>(rng() % 4); i > 0; --i)
        o += "\"k" + std::to_string(i) + "\" : " + randomValue(rng, depth + 1) + (i > 1 ? "," : "");
      return o + "}";
    }
  }
}

std::string mutate(std::mt19937& rng, std::string s) {
  static const std::string alphabet = "{}[]:,\"\\.-+0123456789eEtrufalsn \t\x01";
  int kind = static_cast<int>(rng() % 3);
  size_t at = rng() % (s.size() + 1);
  if (kind == 0 && !s.empty()) s.erase(std::min(at, s.size() - 1), 1);
  else if (kind == 1) s.insert(at, 1, alphabet[rng() % alphabet.size()]);
  else if (!s.empty()) s[std::min(at, s.size() - 1)] = alphabet[rng() % alphabet.size()];
  return s;
}

TEST(JsonCheck, AgreesWithPythonJson) {
  if (std::system("/usr/bin/python3 -c 'import json' 2>/dev/null") != 0) GTEST_SKIP() << "python3 missing";
  std::mt19937 rng(4627);
  std::vector<std::string> docs;
  while (docs.size() < 3000) {
    bool array = rng() % 2;
    std::string d = array ? "[" : "{\"r\":";
    d.append(randomValue(rng, 1)).append(array ? "]" : "}");
    docs.push_back(docs.size() % 3 == 0 ? d : mutate(rng, d));
  }
  std::string base = std::filesystem::temp_directory_path() / ("jsondiff." + std::to_string(getpid()));
  {
    std::ofstream out(base + ".in", std::ios::binary);
    for (auto& d : docs) {
      std::string hex;
      char b[3];
      for (unsigned char c : d) std::snprintf(b, sizeof b, "%02x", c), hex += b;
      out << hex << "\n";
    }
  }
  std::string py =
      "import json,sys\n"
      "for line in open(sys.argv[1]):\n"
      "  t=bytes.fromhex(line.strip())\n"
      "  try:\n"
      "    s=t.decode('utf-8','surrogateescape'); v=json.loads(s, parse_constant=lambda c: 1/0)\n"
      "    ok=isinstance(v,(list,dict)) and s.lstrip(' \\t\\r\\n')[:1] in '[{'\n"
      "  except Exception: ok=False\n"
      "  print(1 if ok else 0)\n";
  std::ofstream(base + ".py") << py;
  std::string cmd = "/usr/bin/python3 " + base + ".py " + base + ".in > " + base + ".out";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream verdicts(base + ".out");
  int agree = 0, valid = 0;
  for (size_t i = 0; i < docs.size(); ++i) {
    int py_ok = -1;
    verdicts >> py_ok;
    bool ours = JSONCHK_CheckLen(docs[i].data(), docs[i].size(), 64) == 0;
    valid += py_ok == 1;
    EXPECT_EQ(ours, py_ok == 1) << docs[i];
    agree += ours == (py_ok == 1);
  }
  EXPECT_GT(valid, 1000);
  for (const char* ext : {".in", ".py", ".out"}) std::filesystem::remove(base + ext);
}

}  // namespace
