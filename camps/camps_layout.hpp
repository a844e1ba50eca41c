// The input layout that camps-color, camps-walk and camps-direct share (line style), as the
// locations of its reads in the run-time report: n; m; m lines "agent agent kind"; q; q lines
// "agent agent", each step ending with the rest of its line skipped. The programs differ in their
// widths and in what they do with the records, not in these steps.
#pragma once

#include "console/line_console.hpp"

namespace camps_layout {

using console::Site;

inline constexpr Site read_n{1, 1}, skip_n{1, 2};
inline constexpr Site read_m{2, 1}, skip_m{2, 2};
inline constexpr Site read_record_first{3, 1}, read_record_second{3, 2}, read_record_kind{3, 3}, skip_record{3, 4};
inline constexpr Site read_q{4, 1}, skip_q{4, 2};
inline constexpr Site read_question_first{5, 1}, read_question_second{5, 2}, skip_question{5, 3};

}  // namespace camps_layout
