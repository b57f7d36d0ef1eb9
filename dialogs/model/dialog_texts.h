#pragma once
// Texts that several dialogs show, each kept once here so a wording fix is one edit.

inline constexpr const char* kText_ButtonClose = "关闭||Close||<其它>";
// The second line of a question that asks for a list of numbers.
inline constexpr const char* kText_NumberListExample = "例如:1~5,7,9||example:1~5,7,9[cn:例如]||<其它>";
inline constexpr const char* kText_TitleLabel = "标题||Title||<其它>";
inline constexpr const char* kText_StartTimeLabel = "开始时间||Start time||<其它>";
