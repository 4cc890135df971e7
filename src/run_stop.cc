/*
 * Builds the run-time error line in a fixed buffer; the run drops its closing CR LF when noting
 * the error.
 */
#include "run_stop.h"

namespace report {

RunErrorLine FormatRunErrorLine(IoStatus code, CheckSite site) {
  RunErrorLine line;
  line.Append("Runtime error ");
  line.AppendNumber(code, 3);
  line.Append(" at ");
  line.AppendHex(site.segment, 4);
  line.Append(':');
  line.AppendHex(site.offset, 4);
  line.Append(".\r\n");
  return line;
}

}  // namespace report
