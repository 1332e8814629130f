/*
 * Adapts commands written in the server dialect for SQLite and classifies them, all on top of one
 * tokenizer. tokenize cuts the text into spans: blanks, comments, literals, quoted names, names,
 * numbers and one-character symbols. The functions match only Name and Symbol tokens, so text
 * inside literals, quoted names and comments is never matched. toSqlite copies the tokens back
 * out, replacing or dropping a few of them. isProcedureCall and singleTable look only at
 * significant tokens, which they reach through neighbour or by skipping blanks and comments.
 * parseProcedureCall works on the raw text instead and splits the arguments at commas.
 */
#include "SqlDialect.h"

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace SqlDialect {

namespace {

enum class Kind { Space, Comment, Literal, QuotedName, Name, Number, Symbol };

// A span of the command: start and length index the original string, and textOf reads the text
// back from it.
struct Token
{
    Kind kind;
    qsizetype start;
    qsizetype length;
};

bool isNameStart(QChar c)
{
    // Because a name may start with "@" or "#", such a word is one Name token rather than a Symbol
    // followed by a name.
    return c.isLetter() || c == u'_' || c == u'@' || c == u'#';
}

bool isNamePart(QChar c)
{
    // "$" may continue a name but cannot start one.
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// Splits the text into tokens; an unterminated literal, name or comment runs to the end.
std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Returns the index just after the closing character, or n when the text never closes. With
    // doubled set, a pair of closing characters is an escaped one: in 'it''s', the scan skips the
    // '' and ends after the last quote.
    auto until = [&](qsizetype from, QChar close, bool doubled) {
        qsizetype j = from;
        while (j < n) {
            if (s[j] == close) {
                if (doubled && j + 1 < n && s[j + 1] == close) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    };
    while (i < n) {
        const QChar c = s[i];
        // The default is a one-character Symbol. Every branch leaves end above i, so the loop
        // always moves on.
        qsizetype end = i + 1;
        Kind kind = Kind::Symbol;
        if (c.isSpace()) {
            kind = Kind::Space;
            while (end < n && s[end].isSpace())
                ++end;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            kind = Kind::Comment;
            while (end < n && s[end] != u'\n')
                ++end;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            kind = Kind::Comment;
            const qsizetype close = s.indexOf(QStringLiteral("*/"), i + 2);
            end = close < 0 ? n : close + 2;
        } else if (c == u'\'') {
            kind = Kind::Literal;
            end = until(i + 1, u'\'', true);
        } else if (c == u'"') {
            kind = Kind::QuotedName;
            end = until(i + 1, u'"', true);
        } else if (c == u'[') {
            kind = Kind::QuotedName;
            // A "[" name closes at "]", and a "]]" inside it stands for one "]".
            end = until(i + 1, u']', true);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            kind = Kind::Number;
            while (end < n && (s[end].isLetterOrNumber() || s[end] == u'.'))
                ++end;
        } else if (isNameStart(c)) {
            kind = Kind::Name;
            while (end < n && isNamePart(s[end]))
                ++end;
        }
        // The tokens cover the text without gaps, so joining their texts gives back the command
        // exactly.
        tokens.push_back({kind, i, end - i});
        i = end;
    }
    return tokens;
}

bool significant(const Token &t)
{
    return t.kind != Kind::Space && t.kind != Kind::Comment;
}

// Index of the next (step 1) or previous (step -1) significant token, or -1.
int neighbour(const std::vector<Token> &tokens, int from, int step)
{
    // With from set to -1 and step 1, the search starts at the first token.
    for (int i = from + step; i >= 0 && i < int(tokens.size()); i += step) {
        if (significant(tokens[i]))
            return i;
    }
    return -1;
}

QString textOf(const QString &s, const Token &t)
{
    return s.mid(t.start, t.length);
}

bool isWord(const QString &s, const Token &t, QLatin1StringView word)
{
    return t.kind == Kind::Name && QStringView(s).mid(t.start, t.length).compare(word, Qt::CaseInsensitive) == 0;
}

bool isSymbol(const QString &s, const Token &t, QChar c)
{
    // Symbol tokens are one character long, so their first character is the whole symbol.
    return t.kind == Kind::Symbol && s[t.start] == c;
}

// Words that begin an SQL statement (of either dialect) rather than a procedure call.
const QSet<QString> &statementWords()
{
    // The words are kept in lower case, and isProcedureCall lowers the first word before it looks
    // it up.
    static const QSet<QString> words{
        QStringLiteral("select"),   QStringLiteral("insert"),  QStringLiteral("update"),   QStringLiteral("delete"),
        QStringLiteral("with"),     QStringLiteral("create"),  QStringLiteral("drop"),     QStringLiteral("alter"),
        QStringLiteral("pragma"),   QStringLiteral("begin"),   QStringLiteral("commit"),   QStringLiteral("rollback"),
        QStringLiteral("end"),      QStringLiteral("replace"), QStringLiteral("values"),   QStringLiteral("explain"),
        QStringLiteral("attach"),   QStringLiteral("detach"),  QStringLiteral("analyze"),  QStringLiteral("vacuum"),
        QStringLiteral("reindex"),  QStringLiteral("savepoint"), QStringLiteral("release"), QStringLiteral("exec"),
        QStringLiteral("execute"),  QStringLiteral("declare"), QStringLiteral("set"),      QStringLiteral("if"),
        QStringLiteral("merge"),    QStringLiteral("truncate"), QStringLiteral("use"),     QStringLiteral("grant"),
        QStringLiteral("revoke"),   QStringLiteral("print"),   QStringLiteral("upsert"),   QStringLiteral("table"),
    };
    return words;
}

} // namespace

QString toSqlite(const QString &command)
{
    const std::vector<Token> tokens = tokenize(command);
    QString out;
    // A little room is reserved because each "+" that becomes "||" makes the text one character
    // longer.
    out.reserve(command.size() + 16);
    for (int i = 0; i < int(tokens.size()); ++i) {
        const Token &t = tokens[i];
        if (t.kind == Kind::Name) {
            const int next = neighbour(tokens, i, 1);
            // isnull is renamed only when the next significant token is "(", so blanks or comments
            // may stand between them, and the postfix form "x isnull" stays.
            if (isWord(command, t, QLatin1StringView("isnull")) && next >= 0 && isSymbol(command, tokens[next], u'(')) {
                out += QStringLiteral("ifnull");
                continue;
            }
            // next == i + 1 requires the "." to follow "dbo" with no blank. The name must directly
            // follow the ".", but the "(" may come after blanks: "dbo.fn (x)" becomes "fn (x)",
            // while "dbo.tbl" and "dbo . fn(" stay as they are.
            if (isWord(command, t, QLatin1StringView("dbo")) && next == i + 1 && isSymbol(command, tokens[next], u'.')) {
                const int name = next + 1;
                const int paren = neighbour(tokens, name, 1);
                // name may lie past the last token when the "." ends the command.
                if (name < int(tokens.size()) && tokens[name].kind == Kind::Name && paren >= 0
                    && isSymbol(command, tokens[paren], u'(')) {
                    // Skipping the "." token and continuing past "dbo" leaves the name to be
                    // copied on the next pass.
                    ++i; // drop "dbo" and its "."
                    continue;
                }
            }
        } else if (isSymbol(command, t, u'+')) {
            const int prev = neighbour(tokens, i, -1);
            const int next = neighbour(tokens, i, 1);
            // Only a literal on either side decides, so "'x' + name" becomes "'x' || name", while
            // "a + b" stays even when both columns hold text.
            const bool beside = (prev >= 0 && tokens[prev].kind == Kind::Literal)
                                || (next >= 0 && tokens[next].kind == Kind::Literal);
            if (beside) {
                out += QStringLiteral("||");
                continue;
            }
        }
        out += textOf(command, t);
    }
    return out;
}

bool isProcedureCall(const QString &command)
{
    const std::vector<Token> tokens = tokenize(command);
    // A command that starts with a literal, a quoted name or a symbol is never a procedure call.
    const int first = neighbour(tokens, -1, 1);
    if (first < 0 || tokens[first].kind != Kind::Name)
        return false;
    return !statementWords().contains(textOf(command, tokens[first]).toLower());
}

bool isProcedureArgument(const QString &text)
{
    // Accepts "+1", "-2.", ".5" and "3.25"; rejects "1e3", "0x1F" and any blank inside the number.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString arg = text.trimmed();
    // An empty argument passes, so "proc 1,,2" has an empty middle argument.
    return arg.isEmpty() || number.match(arg).hasMatch();
}

ProcedureCall parseProcedureCall(const QString &command)
{
    ProcedureCall call;
    const QString text = command.trimmed();
    qsizetype end = 0;
    // The name is read up to the first character that cannot continue a name. The next check
    // refuses a name that cannot start one, such as "1abc" or "$x".
    while (end < text.size() && isNamePart(text[end]))
        ++end;
    call.name = text.left(end);
    if (call.name.isEmpty() || !isNameStart(call.name[0])) {
        call.error = QStringLiteral("A procedure call must begin with the procedure's name.");
        return call;
    }
    const QString rest = text.mid(end);
    // For example, "proc(1)" is refused because "(" follows the name.
    if (!rest.isEmpty() && !rest[0].isSpace()) {
        call.error = QStringLiteral("The procedure's name must be followed by a blank.");
        return call;
    }
    // A bare name gives a call with no arguments and no error.
    if (rest.trimmed().isEmpty())
        return call;
    // The text is split at every comma, quotes included, so a trailing comma gives an empty last
    // argument, which is accepted.
    for (const QString &part : rest.split(u',')) {
        const QString arg = part.trimmed();
        if (!isProcedureArgument(arg)) {
            // The number counts from 1 and is the argument being refused. The arguments are
            // cleared so that a caller gets either all of them or none.
            call.error = QStringLiteral("Argument %1 of procedure %2 is not a number.").arg(call.args.size() + 1).arg(call.name);
            call.args.clear();
            return call;
        }
        call.args.push_back(arg);
    }
    return call;
}

QString singleTable(const QString &command)
{
    const std::vector<Token> tokens = tokenize(command);
    std::vector<int> sig;
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (significant(tokens[i]))
            sig.push_back(i);
    }
    // A single Name token is read as a bare table name; a quoted name such as "[projects]" is not
    // a Name token, so it gives an empty string.
    if (sig.size() == 1 && tokens[sig[0]].kind == Kind::Name) {
        const QString name = textOf(command, tokens[sig[0]]);
        // This is the ASCII-only isPlainName defined below.
        return isPlainName(name) ? name : QString();
    }
    if (sig.empty() || !isWord(command, tokens[sig[0]], QLatin1StringView("select")))
        return QString();
    // The depth counts parentheses, so a FROM inside a subquery, as in "select (select x from a)
    // from b", is passed over.
    int depth = 0;
    for (size_t k = 1; k < sig.size(); ++k) {
        const Token &t = tokens[sig[k]];
        if (isSymbol(command, t, u'('))
            ++depth;
        else if (isSymbol(command, t, u')'))
            --depth;
        else if (depth == 0 && isWord(command, t, QLatin1StringView("from"))) {
            // The table must be a Name token, so "from [t]" and "from (select ...)" give an empty
            // string.
            if (k + 1 >= sig.size() || tokens[sig[k + 1]].kind != Kind::Name)
                return QString();
            const QString table = textOf(command, tokens[sig[k + 1]]);
            // After the table: an optional alias, then the end or a clause, never a second table.
            size_t m = k + 2;
            if (m < sig.size() && isWord(command, tokens[sig[m]], QLatin1StringView("as")))
                ++m;
            // After the table and an optional alias, only where, order, group or ";" may follow,
            // and nothing is checked beyond that. "select * from projects p where id = 1" gives
            // projects. "select * from a, b" fails on ",". "select * from a join b" takes join as
            // the alias and then fails on b.
            auto clause = [&](size_t at) {
                const Token &c = tokens[sig[at]];
                return isWord(command, c, QLatin1StringView("where")) || isWord(command, c, QLatin1StringView("order"))
                       || isWord(command, c, QLatin1StringView("group")) || isSymbol(command, c, u';');
            };
            if (m < sig.size() && tokens[sig[m]].kind == Kind::Name && !clause(m))
                ++m; // alias
            if (m < sig.size() && !clause(m))
                return QString();
            return isPlainName(table) ? table : QString();
        }
    }
    return QString();
}

bool isPlainName(const QString &name)
{
    // Only ASCII letters, digits and "_" count.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

} // namespace SqlDialect
