// SPDX-License-Identifier: MIT
// The menu prompts of the frame's commands.
#include "app/shell/commands.h"

namespace ambo::app {

// Maps a command identifier to its status bar prompt; CMainFrame::AddCommand sets the result as
// the action's status tip when it builds the menus.
QString CommandPrompt(int id)
{
    switch (id) {
    case kCmdFileNew: return QStringLiteral("新規にﾌｧｲﾙを作成");
    case kCmdFileOpen: return QStringLiteral("既存のﾌｧｲﾙを開く");
    case kCmdFileSave: return QStringLiteral("開いているﾌｧｲﾙを上書き保存");
    case kCmdFileSaveAs: return QStringLiteral("開いているﾌｧｲﾙに名前を付けて保存");
    // Shared by all entries of the recent-file menu, which are made outside AddCommand each time
    // that menu is rebuilt.
    case kCmdRecentFile: return QStringLiteral("指定のﾌｧｲﾙを開く");
    case kCmdAppExit: return QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示");
    case kCmdEditUndo: return QStringLiteral("直前に行った変更を元に戻します。");
    case kCmdEditRedo: return QStringLiteral("元に戻した変更をやり直します。");
    case kCmdAbout: return QStringLiteral("ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝ、著作権を表示");
    case kCmdInputShape: return QStringLiteral("翼壁の形状寸法を設定します。");
    case kCmdInputSpec: return QStringLiteral("翼壁の設計における諸元を設定します。");
    case kCmdInputCondition: return QStringLiteral("計算条件を設定します。");
    case kCmdCalculate: return QStringLiteral("計算を実行します。");
    case kCmdResult: return QStringLiteral("別ウィンドウで安定計算、応力度計算を確認します。");
    case kCmdReport: return QStringLiteral("計算書を画面でプレビュー表示します。");
    case kCmdUnitSystem: return QStringLiteral("単位系を設定します。");
    // An identifier without a case, such as kCmdManual, gives a null QString, which callers can
    // use as empty text.
    default: return {};
    }
}

}  // namespace ambo::app
