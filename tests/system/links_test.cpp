#include <gtest/gtest.h>
#include <string>
#include "MNInternetUtils.h"
#include "MRunUtils.h"
#include "ScopedImportHook.h"
#include "ScopedTestKey.h"
#include "TestSupport.h"
#include <shellapi.h>
#include <wininet.h>

TEST(URLEncodeTest, EncodesEachUnitOnItsOwn)
{
    const wchar_t* cases[][2] = {
        {L"", L""},
        {L"a b&c", L"a+b%26c"},
        {L"AZaz09", L"AZaz09"},
        {L"-_.~", L"%2D%5F%2E%7E"},
        {L"!\"#$%&'()*+,/:;<=>?@[\\]^`{|}",
         L"%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {L"\x01\x1F\x7F", L"%01%1F%7F"},
        // Every white space becomes "+", the wide ones too.
        {L" \t\n\v\f\r\x00A0", L"+++++++"},
        {L"a\x3000" L"b\x2003" L"c", L"a+b+c"},
        {L"\x1680\x2000\x2001\x2002\x2004\x2005\x2006\x2007\x2008\x2009\x200A\x2028\x2029\x202F\x205F",
         L"+++++++++++++++"},
        // Letters and digits beyond ASCII stay when they fit one byte.
        {L"caf\x00E9\x00C0\x00FF", L"caf\x00E9\x00C0\x00FF"},
        {L"\x00D7\x00F7", L"%D7%F7"},
        // Above 0xFF: the unit's own value, never UTF-8.
        {L"\x0100\x0410\x4E2D\xFFFF", L"%100%410%4E2D%FFFF"},
        {L"\xD83D\xDE00\xDC00x\xD800", L"%D83D%DE00%DC00x%D800"},  // a pair, a lone low and a lone high half
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c[1], MNInternetUtils::URLEncode(c[0]));
}

namespace {

// What the library asked the shell to open, "file <parameters>;" per call (no brackets
// for null parameters), marked when it is not a plain "open" without window or folder.
std::wstring g_shellCalls;
INT_PTR g_shellResult;

HINSTANCE WINAPI FakeShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder,
                                   INT show)
{
    if (window != NULL || std::wstring(verb) != L"open" || folder != NULL || show != SW_SHOWNORMAL)
        g_shellCalls += L"UNUSUAL ";
    g_shellCalls += std::wstring(file) + (parameters ? L" <" + std::wstring(parameters) + L">;" : L";");
    // Like the shell, an empty file is not found.
    return reinterpret_cast<HINSTANCE>(*file == L'\0' ? SE_ERR_FNF : g_shellResult);
}

const wchar_t kUnopenable[] = L"(a volatile root under which no lasting key can be made)";

// Shell calls are recorded instead of made, and HKEY_CLASSES_ROOT is a key of the test.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_shell.Hooked()); }
    void TearDown() override { ::RegOverridePredefKey(HKEY_CLASSES_ROOT, NULL); }

    // A fresh classes root with the browser's command line (none: no command key).
    void UseClasses(const wchar_t* command)
    {
        ::RegOverridePredefKey(HKEY_CLASSES_ROOT, NULL);
        ::RegDeleteTreeW(m_testKey.Handle(), L"Classes");
        bool unopenable = command == kUnopenable;
        m_classes.reset(ScopedTestKey::Create(m_testKey.Handle(), unopenable ? L"Volatile" : L"Classes",
                                              unopenable ? REG_OPTION_VOLATILE : 0));
        ASSERT_EQ(ERROR_SUCCESS, ::RegOverridePredefKey(HKEY_CLASSES_ROOT, m_classes.get()));
        if (command != NULL && !unopenable) {
            UniqueHKey key(ScopedTestKey::Create(m_classes.get(), L"htmlfile\\shell\\open\\command"));
            ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(key.get(), NULL, 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                                                      DWORD((wcslen(command) + 1) * sizeof(wchar_t))));
        }
        g_shellCalls.clear();
        g_shellResult = 42;
    }

    ScopedTestKey m_testKey;
    UniqueHKey m_classes;
    ScopedImportHook m_shell{TesvorUtilModule(), "shell32.dll", "ShellExecuteW", &FakeShellExecuteW};
};

}  // namespace

TEST_F(ShellTest, RunProgramOpensWithItsParameters)
{
    UseClasses(NULL);
    CString parameters(L"/quiet \"C:\\My Files\\x.txt\""), none;
    EXPECT_EQ(S_OK, MRunUtils::RunProgram(L"C:\\Tools\\run.exe", parameters));
    EXPECT_EQ(S_OK, MRunUtils::RunProgram(L"notepad.exe", none));
    EXPECT_EQ(L"C:\\Tools\\run.exe </quiet \"C:\\My Files\\x.txt\">;notepad.exe <>;", g_shellCalls);
    for (INT_PTR result : {0, 2, 31, 32, 33}) {
        g_shellResult = result;
        EXPECT_EQ(result > 32 ? S_OK : E_FAIL, MRunUtils::RunProgram(L"x.exe", none)) << result;
    }
    g_shellCalls.clear();
    EXPECT_EQ(E_INVALIDARG, MRunUtils::RunProgram(L"", parameters));
    EXPECT_EQ(L"", g_shellCalls);
}

TEST_F(ShellTest, DefaultBrowserIsTheQuotedStartOfTheHtmlCommand)
{
    const struct {
        const wchar_t* command;
        HRESULT result;
        const wchar_t* browser;
    } cases[] = {
        // The length counts from the command's start: from the first quote to the last...
        {L"\"C:\\B\\b.exe\" \"%1\"", S_OK, L"C:\\B\\b.exe\" \"%1"},
        // ...and past the closing quote when the command does not start with it.
        {L"x \"C:\\B.exe\"", S_OK, L"C:\\B.exe\""},
        {L"ab \"C:\\B.exe\" -k", S_OK, L"C:\\B.exe\" -"},
        {L"\"C:\\B.exe", S_OK, L""},  // a single quote
        // Without quotes, or without a command key (which is then created), nothing is found.
        {L"C:\\Browser\\browser.exe %1", S_OK, L"previous"},
        {NULL, S_OK, L"previous"},
        {kUnopenable, E_FAIL, L"previous"},
    };
    for (const auto& c : cases) {
        UseClasses(c.command);
        CString browser(L"previous");
        EXPECT_EQ(c.result, MRunUtils::GetDefaultIE(browser)) << c.command;
        EXPECT_EQ(CString(c.browser), browser) << c.command;
        EXPECT_TRUE(c.command == kUnopenable || m_testKey.Exists(L"Classes\\htmlfile\\shell\\open\\command"));
    }
}

TEST_F(ShellTest, OpenLinkPutsHttpInFrontOfAnythingElse)
{
    const struct {
        const wchar_t* link;
        bool useDefaultBrowser;
        const wchar_t* command;
        INT_PTR shellResult;
        HRESULT result;
        const wchar_t* calls;
    } cases[] = {
        {L"  www.example.com \t", false, NULL, 42, S_OK, L"http://www.example.com;"},
        {L"http://example.com/a?b=c", false, NULL, 42, S_OK, L"http://example.com/a?b=c;"},
        {L"HTTPS://Example.COM/Path", false, NULL, 42, S_OK, L"HTTPS://Example.COM/Path;"},
        {L"Http://x", false, NULL, 42, S_OK, L"Http://x;"},
        {L"\\\\server\\share\\page.htm", false, NULL, 42, S_OK, L"\\\\server\\share\\page.htm;"},
        {L"\\single\\page.htm", false, NULL, 42, S_OK, L"http://\\single\\page.htm;"},
        {L"mailto:someone@example.com", false, NULL, 42, S_OK, L"http://mailto:someone@example.com;"},
        {L"file:///C:/page.htm", false, NULL, 42, S_OK, L"http://file:///C:/page.htm;"},
        {L"ftp://example.com", false, NULL, 42, S_OK, L"http://ftp://example.com;"},
        {L"https:/example.com", false, NULL, 42, S_OK, L"http://https:/example.com;"},
        {L" \t\r\n ", false, NULL, 42, E_INVALIDARG, L""},
        {L"", true, NULL, 42, E_INVALIDARG, L""},
        {L"example.com", false, NULL, SE_ERR_ACCESSDENIED, E_FAIL, L"http://example.com;"},
        // The default browser gets the link as its parameters; a command without quotes makes
        // the shell open an empty file; one that cannot be read falls back to the plain link.
        {L" example.com/page ", true, L"\"C:\\Program Files\\Browser\\browser.exe\" -nohome", 42, S_OK,
         L"C:\\Program Files\\Browser\\browser.exe <http://example.com/page>;"},
        {L"example.com", true, L"C:\\Browser\\browser.exe %1", 42, E_FAIL, L" <http://example.com>;"},
        {L"example.com", true, kUnopenable, 42, S_OK, L"http://example.com;"},
    };
    for (const auto& c : cases) {
        UseClasses(c.command);
        g_shellResult = c.shellResult;
        EXPECT_EQ(c.result, MRunUtils::OpenLink(c.link, c.useDefaultBrowser)) << c.link;
        EXPECT_EQ(c.calls, g_shellCalls) << c.link;
    }
}

DWORD g_dialResult;
DWORD WINAPI FakeInternetAttemptConnect(DWORD) { return g_dialResult; }

TEST(DialUpTest, ReportsTheSystemError)
{
    ScopedImportHook dial(TesvorUtilModule(), "wininet.dll", "InternetAttemptConnect", &FakeInternetAttemptConnect);
    ASSERT_TRUE(dial.Hooked());
    DWORD error = 77;
    g_dialResult = ERROR_SUCCESS;
    EXPECT_EQ((Values{S_OK, 77}), (Values{MNInternetUtils::OpenDialUp(&error), error}));
    g_dialResult = ERROR_INTERNET_CANNOT_CONNECT;
    EXPECT_EQ((Values{E_FAIL, ERROR_INTERNET_CANNOT_CONNECT, E_FAIL}),
              (Values{MNInternetUtils::OpenDialUp(&error), error, MNInternetUtils::OpenDialUp(NULL)}));
}
