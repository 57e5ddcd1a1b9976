#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "ScopedImportHook.h"
#include "MNInternetUtils.h"
#include "MRunUtils.h"
#include "ScopedTestKey.h"
#include <shellapi.h>
#include <wininet.h>

TEST(URLEncodeTest, EncodesEachUnitOnItsOwn)
{
    struct {
        const wchar_t* text;
        const wchar_t* encoded;
    } cases[] = {
        {L"", L""},
        {L"a b&c", L"a+b%26c"},
        {L"AZaz09", L"AZaz09"},
        {L"-_.~", L"%2D%5F%2E%7E"},
        {L"!\"#$%&'()*+,/:;<=>?@[\\]^`{|}",
         L"%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {L"\x01\x1F\x7F", L"%01%1F%7F"},
        // White space of the Latin-1 range becomes "+"; wide spaces above it are encoded.
        {L" \t\n\v\f\r\x00A0", L"+++++++"},
        {L"\x1680\x2000\x2001\x2002\x2003\x2004\x2005\x2006\x2007\x2008\x2009\x200A\x2028\x2029\x202F\x205F\x3000",
         L"%1680%2000%2001%2002%2003%2004%2005%2006%2007%2008%2009%200A%2028%2029%202F%205F%3000"},
        // Letters and digits beyond ASCII stay when they fit one byte.
        {L"caf\x00E9", L"caf\x00E9"},
        {L"\x00C0\x00FF", L"\x00C0\x00FF"},
        {L"\x00D7\x00F7", L"%D7%F7"},
        // Above 0xFF: the unit's own value, never UTF-8.
        {L"\x0100", L"%100"},
        {L"\x0410\x4E2D", L"%410%4E2D"},
        {L"\xFFFF", L"%FFFF"},
        {L"\xD83D\xDE00", L"%D83D%DE00"},
        {L"\xDC00x\xD800", L"%DC00x%D800"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.encoded), MNInternetUtils::URLEncode(c.text)) << c.text;
}

namespace {

// What the library asked the shell to do.
struct ShellCall {
    HWND window;
    CString verb, file, parameters;
    bool hasParameters, hasDirectory;
    int show;
};

std::vector<ShellCall> g_shellCalls;
INT_PTR g_shellResult = 42;

HINSTANCE WINAPI FakeShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                                   INT show)
{
    g_shellCalls.push_back({window, verb, file, parameters, parameters != NULL, directory != NULL, show});
    // Like the shell, an empty file is not found.
    if (file == NULL || *file == L'\0')
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(SE_ERR_FNF));
    return reinterpret_cast<HINSTANCE>(g_shellResult);
}

DWORD g_dialResult = ERROR_SUCCESS;
DWORD WINAPI FakeInternetAttemptConnect(DWORD) { return g_dialResult; }

// Shell calls are recorded instead of made, and HKEY_CLASSES_ROOT is the test
// key's "Classes" sub-key, where the test registers its browser command.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_shell.Hooked());
        g_shellCalls.clear();
        g_shellResult = 42;
        RedirectClassesRoot(L"Classes");
    }
    void TearDown() override
    {
        ::RegOverridePredefKey(HKEY_CLASSES_ROOT, NULL);
        m_classes.reset();
    }

    void RedirectClassesRoot(const wchar_t* sub, bool isVolatile = false)
    {
        HKEY key = NULL;
        ::RegCreateKeyExW(m_testKey.Handle(), sub, 0, NULL, isVolatile ? REG_OPTION_VOLATILE : 0, KEY_ALL_ACCESS,
                          NULL, &key, NULL);
        m_classes.reset(new ScopedKey(key));
        ASSERT_EQ(ERROR_SUCCESS, ::RegOverridePredefKey(HKEY_CLASSES_ROOT, key));
    }

    void RegisterBrowserCommand(const wchar_t* command)
    {
        HKEY key = NULL;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(m_classes->Get(), L"htmlfile\\shell\\open\\command", 0, NULL, 0,
                                                   KEY_ALL_ACCESS, NULL, &key, NULL));
        ScopedKey owner(key);
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(key, NULL, 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                                                  static_cast<DWORD>((wcslen(command) + 1) * sizeof(wchar_t))));
    }

    static void ExpectOpen(const ShellCall& call, const wchar_t* file, const wchar_t* parameters)
    {
        EXPECT_EQ(static_cast<HWND>(NULL), call.window);
        EXPECT_EQ(CString(L"open"), call.verb);
        EXPECT_EQ(CString(file), call.file);
        EXPECT_EQ(parameters != NULL, call.hasParameters);
        if (parameters != NULL) {
            EXPECT_EQ(CString(parameters), call.parameters);
        }
        EXPECT_FALSE(call.hasDirectory);
        EXPECT_EQ(SW_SHOWNORMAL, call.show);
    }

    ScopedTestKey m_testKey;
    std::unique_ptr<ScopedKey> m_classes;
    ScopedImportHook m_shell{TesvorUtilModule(), "shell32.dll", "ShellExecuteW", &FakeShellExecuteW};
};

}  // namespace

TEST_F(ShellTest, RunProgramOpensWithItsParameters)
{
    CString parameters(L"/quiet \"C:\\My Files\\x.txt\"");
    EXPECT_EQ(S_OK, MRunUtils::RunProgram(L"C:\\Tools\\run.exe", parameters));
    ASSERT_EQ(1u, g_shellCalls.size());
    ExpectOpen(g_shellCalls[0], L"C:\\Tools\\run.exe", L"/quiet \"C:\\My Files\\x.txt\"");

    CString none;
    EXPECT_EQ(S_OK, MRunUtils::RunProgram(L"notepad.exe", none));
    ExpectOpen(g_shellCalls[1], L"notepad.exe", L"");

    for (INT_PTR failure : {0, 2, 31, 32}) {
        g_shellResult = failure;
        EXPECT_EQ(E_FAIL, MRunUtils::RunProgram(L"x.exe", none)) << failure;
    }
    g_shellResult = 33;
    EXPECT_EQ(S_OK, MRunUtils::RunProgram(L"x.exe", none));

    g_shellCalls.clear();
    EXPECT_EQ(E_INVALIDARG, MRunUtils::RunProgram(L"", parameters));
    EXPECT_TRUE(g_shellCalls.empty());
}

TEST_F(ShellTest, OpenLinkPutsHttpInFrontOfAnythingElse)
{
    struct {
        const wchar_t* link;
        const wchar_t* opened;
    } cases[] = {
        {L"  www.example.com \t", L"http://www.example.com"},
        {L"http://example.com/a?b=c", L"http://example.com/a?b=c"},
        {L"HTTPS://Example.COM/Path", L"HTTPS://Example.COM/Path"},
        {L"Http://x", L"Http://x"},
        {L"\\\\server\\share\\page.htm", L"\\\\server\\share\\page.htm"},
        {L"\\single\\page.htm", L"http://\\single\\page.htm"},
        {L"mailto:someone@example.com", L"http://mailto:someone@example.com"},
        {L"file:///C:/page.htm", L"http://file:///C:/page.htm"},
        {L"ftp://example.com", L"http://ftp://example.com"},
        {L"https:/example.com", L"http://https:/example.com"},
    };
    for (const auto& c : cases) {
        g_shellCalls.clear();
        EXPECT_EQ(S_OK, MRunUtils::OpenLink(c.link, false)) << c.link;
        ASSERT_EQ(1u, g_shellCalls.size());
        ExpectOpen(g_shellCalls[0], c.opened, NULL);
    }

    g_shellCalls.clear();
    EXPECT_EQ(E_INVALIDARG, MRunUtils::OpenLink(L" \t\r\n ", false));
    EXPECT_EQ(E_INVALIDARG, MRunUtils::OpenLink(L"", true));
    EXPECT_TRUE(g_shellCalls.empty());

    g_shellResult = SE_ERR_ACCESSDENIED;
    EXPECT_EQ(E_FAIL, MRunUtils::OpenLink(L"example.com", false));
}

TEST_F(ShellTest, DefaultBrowserIsTheQuotedProgramOfTheHtmlCommand)
{
    RegisterBrowserCommand(L"\"C:\\Program Files\\Browser\\browser.exe\" -nohome");
    CString browser(L"previous");
    EXPECT_EQ(S_OK, MRunUtils::GetDefaultIE(browser));
    EXPECT_EQ(CString(L"C:\\Program Files\\Browser\\browser.exe"), browser);

    EXPECT_EQ(S_OK, MRunUtils::OpenLink(L" example.com/page ", true));
    ASSERT_EQ(1u, g_shellCalls.size());
    ExpectOpen(g_shellCalls[0], L"C:\\Program Files\\Browser\\browser.exe", L"http://example.com/page");
}

TEST_F(ShellTest, DefaultBrowserLengthCountsFromTheCommandStart)
{
    struct {
        const wchar_t* command;
        const wchar_t* browser;
    } cases[] = {
        // From the first quote to the last, both quoted parts together.
        {L"\"C:\\B\\b.exe\" \"%1\"", L"C:\\B\\b.exe\" \"%1"},
        // Not starting with the quote: the count runs past the closing quote.
        {L"x \"C:\\B.exe\"", L"C:\\B.exe\""},
        {L"ab \"C:\\B.exe\" -k", L"C:\\B.exe\" -"},
        // A single quote gives an empty path.
        {L"\"C:\\B.exe", L""},
    };
    for (const auto& c : cases) {
        RegisterBrowserCommand(c.command);
        CString browser(L"previous");
        EXPECT_EQ(S_OK, MRunUtils::GetDefaultIE(browser)) << c.command;
        EXPECT_EQ(CString(c.browser), browser) << c.command;
    }
}

TEST_F(ShellTest, CommandWithoutQuotesLeavesThePathAndFailsTheLink)
{
    RegisterBrowserCommand(L"C:\\Browser\\browser.exe %1");
    CString browser(L"previous");
    EXPECT_EQ(S_OK, MRunUtils::GetDefaultIE(browser));
    EXPECT_EQ(CString(L"previous"), browser);

    // The shell is then asked to open an empty file with the link as parameters.
    EXPECT_EQ(E_FAIL, MRunUtils::OpenLink(L"example.com", true));
    ASSERT_EQ(1u, g_shellCalls.size());
    ExpectOpen(g_shellCalls[0], L"", L"http://example.com");
}

TEST_F(ShellTest, MissingCommandKeyIsCreatedAndLeavesThePath)
{
    CString browser(L"previous");
    EXPECT_EQ(S_OK, MRunUtils::GetDefaultIE(browser));
    EXPECT_EQ(CString(L"previous"), browser);
    EXPECT_TRUE(m_testKey.Exists(L"Classes\\htmlfile\\shell\\open\\command"));
}

TEST_F(ShellTest, UnopenableCommandKeyFallsBackToThePlainLink)
{
    // No lasting key can be made under a volatile one.
    RedirectClassesRoot(L"VolatileClasses", true);
    CString browser(L"previous");
    EXPECT_EQ(E_FAIL, MRunUtils::GetDefaultIE(browser));
    EXPECT_EQ(CString(L"previous"), browser);

    EXPECT_EQ(S_OK, MRunUtils::OpenLink(L"example.com", true));
    ASSERT_EQ(1u, g_shellCalls.size());
    ExpectOpen(g_shellCalls[0], L"http://example.com", NULL);
}

TEST(DialUpTest, ReportsTheSystemError)
{
    ScopedImportHook dial(TesvorUtilModule(), "wininet.dll", "InternetAttemptConnect", &FakeInternetAttemptConnect);
    ASSERT_TRUE(dial.Hooked());

    DWORD error = 77;
    g_dialResult = ERROR_SUCCESS;
    EXPECT_EQ(S_OK, MNInternetUtils::OpenDialUp(&error));
    EXPECT_EQ(77u, error);

    g_dialResult = ERROR_INTERNET_CANNOT_CONNECT;
    EXPECT_EQ(E_FAIL, MNInternetUtils::OpenDialUp(&error));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT), error);
    EXPECT_EQ(E_FAIL, MNInternetUtils::OpenDialUp(NULL));
}
