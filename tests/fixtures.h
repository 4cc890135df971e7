// The files the tests compare with: tests/fixtures/ and the shipped sample.
#pragma once

#include <string>

namespace report::test_support {

// A whole file of the fixtures directory.
std::string ReadFixture(const std::string& name);
// The shipped sample roster, examples/input.txt, and its golden transcript.
std::string SampleRoster();
std::string SampleReport();

}  // namespace report::test_support
