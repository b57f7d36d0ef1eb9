#pragma once
// Texts that several dialogs show, each kept once here so a wording fix is one edit.

#include "core/core_texts.h"

inline constexpr const char* kText_ButtonClose = "关闭||Close||<其它>";
// The locked notice's close button: the seconds left, then the caption it ends with.
inline constexpr const char* kText_NoticeCloseIn = "关闭%1||Close %1||<其它>";
inline constexpr const char* kText_NoticeCloseNow = "关 闭||Close||<其它>";
// The caption of the window that collects the calls for the director.
inline constexpr const char* kText_CallTDCaption = "招请裁判||Director calls||<其它>";
// The match's name; a new match file is proposed under it with the date.
inline constexpr const char* kText_MatchName = "比赛名称||Match Name||<其它>";
inline constexpr const char* kText_TitleLabel = "标题||Title||<其它>";
inline constexpr const char* kText_PasswordLabel = "密码||Password||<其它>";
inline constexpr const char* kText_CoachLabel = "教练||Coach||<其它>";
inline constexpr const char* kText_ButtonAdd = "添加||Add||<其它>";
inline constexpr const char* kText_ButtonDelete = "删除||Delete||<其它>";
inline constexpr const char* kText_ButtonModify = "修改||Modify||<其它>";
inline constexpr const char* kText_ButtonSaveFile = "保存文件||Save file||<其它>";
// The buttons of a list with check boxes.
inline constexpr const char* kText_SelectInvert = "反选||Invert selection[cn:反选]||<其它>";
inline constexpr const char* kText_SelectLinesButton = "选择多行||Select rows||<其它>";
inline constexpr const char* kText_CreateSectionCaption = "新建比赛组||New section||<其它>";
inline constexpr const char* kText_AppendImport = "追加导入...||Import and add[cn:导入]...||<其它>";
inline constexpr const char* kText_EnterPlayerName = "请输入牌手名称||Please enter the player's name[cn:请输入牌手名称]||<其它>";
// %1 the number that is already taken.
inline constexpr const char* kText_SignupNumExists =
    "%1 参赛号, 已经存在,不能替换.||Entry number %1 already exists and cannot be replaced(cn:参赛号, 已经存在,不能替换).||<其它>";
inline constexpr const char* kText_CannotCreateFile = "无法创建文件||Cannot create file||<其它>";
// A box or question that asks for board numbers, and its second line.
inline constexpr const char* kText_BoardNumbers = "牌号||Board numbers||<其它>";
inline constexpr const char* kText_BoardListExample =
    "如 [1~8];[2,4,6,7];[1~5,7~11]...等||Example [1~8];[2,4,6,7];[1~5,7~11]...etc.||<其它>";
