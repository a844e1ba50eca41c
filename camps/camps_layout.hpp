// The input layout that camps-color, camps-walk and camps-direct share (line style), as the
// locations of its reads in the run-time report: the agent count; the record count; that many lines
// "agent agent kind"; the question count; that many lines "agent agent", each step ending with the
// rest of its line skipped. The programs differ in their widths and in what they do with the
// records, not in these steps.
#pragma once

#include "console/line_console.hpp"

namespace camps_layout {

using console::Site;

inline constexpr Site read_agent_count{1, 1}, skip_agent_count_line{1, 2};
inline constexpr Site read_record_count{2, 1}, skip_record_count_line{2, 2};
inline constexpr Site read_record_first{3, 1}, read_record_second{3, 2}, read_record_kind{3, 3}, skip_record{3, 4};
inline constexpr Site read_question_count{4, 1}, skip_question_count_line{4, 2};
inline constexpr Site read_question_first{5, 1}, read_question_second{5, 2}, skip_question{5, 3};

}  // namespace camps_layout
