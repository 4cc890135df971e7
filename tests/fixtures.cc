/*
 * Reads whole files from the directory FIXTURES_DIR names, and throws if one cannot be opened.
 */
#include "fixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace report::test_support {

std::string ReadFixture(const std::string& name) {
  // Binary mode keeps CR LF as stored, on Windows too.
  std::ifstream file(std::string(FIXTURES_DIR) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string SampleRoster() { return ReadFixture("../../examples/input.txt"); }

std::string SampleReport() { return ReadFixture("sample_report.txt"); }

}  // namespace report::test_support
