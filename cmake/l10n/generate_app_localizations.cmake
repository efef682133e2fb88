# Generates the C++ accessors of the French/English text table:
#   cmake -DTABLE=<app_texts.json> -DOUTPUT_DIR=<folder> -P generate_app_localizations.cmake
#
# The table is a JSON array of entries. Each entry has a lower-camel-case "key" and a French "fr" and an
# English "en" text. Texts may name placeholders in braces: an entry with "params" (a list such as
# ["seconds:int", "version:text"]) becomes a method with those arguments, in that order; an entry with
# "plural" (the name of its count) has, per language, the forms "one" and "other", chosen by the plural
# rules of the table's locale. Every problem (a missing or blank text, an unknown placeholder, an unused
# argument, a repeated or malformed key) stops the generation with a message that names the entry.
cmake_minimum_required(VERSION 3.25)

foreach(required TABLE OUTPUT_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "generate_app_localizations: -D${required}=... is required")
  endif()
endforeach()
get_filename_component(TABLE_NAME "${TABLE}" NAME)

set(RESERVED_NAMES
  localeName table objectName parent children destroyed deleteLater metaObject
  property setProperty auto bool break case char class const default delete do double else enum explicit
  false float for friend if inline int long new operator private protected public return short signed
  sizeof static struct switch template this throw true try typedef union unsigned using virtual void
  volatile while formattedCount one)

function(l10n_fail text)
  message(FATAL_ERROR "${TABLE_NAME}: ${text}")
endfunction()

function(l10n_check_name what name)
  if(NOT name MATCHES "^[a-z][A-Za-z0-9]*$")
    l10n_fail("${what} \"${name}\" is not a lower-camel-case name")
  endif()
  if(name IN_LIST RESERVED_NAMES)
    l10n_fail("${what} \"${name}\" is a reserved name")
  endif()
endfunction()

function(l10n_cpp_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  set(${out} "QStringLiteral(\"${text}\")" PARENT_SCOPE)
endfunction()

# Reads the text `member` of `json`, which must be there and be of `type` (described by `shape`).
function(l10n_read_member json member type shape where out)
  string(JSON found_type ERROR_VARIABLE error TYPE "${json}" ${member})
  if(error)
    l10n_fail("${where} has no ${member} text")
  endif()
  if(NOT found_type STREQUAL type)
    l10n_fail("${where}: the ${member} text must be ${shape}")
  endif()
  string(JSON value GET "${json}" ${member})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Reads the text `member` of `json` (an entry or a plural form object); it must be a non-blank string.
function(l10n_read_text json member where out)
  l10n_read_member("${json}" ${member} STRING "a string" "${where}" text)
  string(STRIP "${text}" stripped)
  if(stripped STREQUAL "")
    l10n_fail("${where} has a blank ${member} text")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Turns a text with {placeholders} into a C++ expression. `names` and `kinds` are the allowed
# placeholders and how each is shown: "int" (decimal digits), "text" (as given) or "count" (the plural
# count in the locale's number format). `used` receives the names the text refers to.
function(l10n_expression text where names kinds out used_out)
  set(rest "${text}")
  set(expression "")
  set(used "")
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" "{" open)
    if(open EQUAL -1)
      set(literal "${rest}")
      set(rest "")
      set(name "")
    else()
      string(SUBSTRING "${rest}" 0 ${open} literal)
      string(SUBSTRING "${rest}" ${open} -1 rest)
      string(FIND "${rest}" "}" close)
      if(close EQUAL -1)
        l10n_fail("${where} opens a placeholder without closing it")
      endif()
      math(EXPR name_length "${close} - 1")
      string(SUBSTRING "${rest}" 1 ${name_length} name)
      math(EXPR after "${close} + 1")
      string(SUBSTRING "${rest}" ${after} -1 rest)
    endif()
    string(FIND "${literal}" "}" stray)
    if(NOT stray EQUAL -1)
      l10n_fail("${where} has a \"}\" outside a placeholder")
    endif()
    if(NOT literal STREQUAL "")
      l10n_cpp_literal("${literal}" fragment)
      if(NOT expression STREQUAL "")
        string(APPEND expression " + ")
      endif()
      string(APPEND expression "${fragment}")
    endif()
    if(NOT name STREQUAL "")
      list(FIND names "${name}" index)
      if(index EQUAL -1)
        l10n_fail("${where} uses the unknown placeholder {${name}}")
      endif()
      list(GET kinds ${index} kind)
      if(kind STREQUAL "int")
        set(fragment "QString::number(${name})")
      elseif(kind STREQUAL "count")
        set(fragment "formattedCount")
      else()
        set(fragment "${name}")
      endif()
      if(NOT expression STREQUAL "")
        string(APPEND expression " + ")
      endif()
      string(APPEND expression "${fragment}")
      list(APPEND used "${name}")
    endif()
  endwhile()
  if(expression STREQUAL "")
    set(expression "QString()")
  endif()
  set(${out} "${expression}" PARENT_SCOPE)
  set(${used_out} "${used}" PARENT_SCOPE)
endfunction()

function(l10n_check_members entry where)
  string(JSON member_count LENGTH "${entry}")
  math(EXPR last "${member_count} - 1")
  foreach(index RANGE ${last})
    string(JSON member MEMBER "${entry}" ${index})
    if(NOT member MATCHES "^(key|fr|en|params|plural)$")
      l10n_fail("${where} has the unknown field \"${member}\"")
    endif()
  endforeach()
endfunction()

file(READ "${TABLE}" table_json)
string(JSON table_type ERROR_VARIABLE json_error TYPE "${table_json}")
if(json_error)
  l10n_fail("not valid JSON: ${json_error}")
endif()
if(NOT table_type STREQUAL "ARRAY")
  l10n_fail("the table must be a JSON array of entries")
endif()
string(JSON entry_count LENGTH "${table_json}")
if(entry_count EQUAL 0)
  l10n_fail("the table has no entries")
endif()

# Each entry stands on a line of its own, so that entries are read one line at a time: reading them out
# of the whole table would parse the table once per entry.
set(keys "")
set(declarations "")
set(definitions "")
set(properties "")
set(accessors "")
set(entries_read 0)
set(line_number 0)
set(rest "${table_json}")
while(NOT rest STREQUAL "")
  math(EXPR line_number "${line_number} + 1")
  string(FIND "${rest}" "\n" line_end)
  if(line_end EQUAL -1)
    set(line "${rest}")
    set(rest "")
  else()
    string(SUBSTRING "${rest}" 0 ${line_end} line)
    math(EXPR next_line "${line_end} + 1")
    string(SUBSTRING "${rest}" ${next_line} -1 rest)
  endif()
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line STREQUAL "[" OR line STREQUAL "]")
    continue()
  endif()
  string(REGEX REPLACE ",$" "" entry "${line}")
  string(JSON entry_type ERROR_VARIABLE entry_error TYPE "${entry}")
  if(entry_error OR NOT entry_type STREQUAL "OBJECT")
    l10n_fail("line ${line_number} is not one whole entry; each entry must stand on one line")
  endif()
  math(EXPR entries_read "${entries_read} + 1")
  string(JSON key_type ERROR_VARIABLE key_error TYPE "${entry}" key)
  if(key_error OR NOT key_type STREQUAL "STRING")
    l10n_fail("the entry on line ${line_number} has no key")
  endif()
  string(JSON key GET "${entry}" key)
  set(where "entry \"${key}\"")
  l10n_check_name("key" "${key}")
  if(key IN_LIST keys)
    l10n_fail("the key \"${key}\" appears twice")
  endif()
  list(APPEND keys "${key}")
  l10n_check_members("${entry}" "${where}")

  string(JSON plural ERROR_VARIABLE no_plural GET "${entry}" plural)
  string(JSON params_type ERROR_VARIABLE no_params TYPE "${entry}" params)
  set(names "")
  set(kinds "")
  set(arguments "")
  set(call_arguments "")

  if(NOT no_plural)
    if(NOT no_params)
      l10n_fail("${where}: a plural entry takes only its count")
    endif()
    l10n_check_name("the count of ${where}" "${plural}")
    set(names "${plural}")
    set(kinds "count")
    set(arguments "qint64 ${plural}")
    set(call_arguments "${plural}")
    set(body "")
    set(uses_count FALSE)
    foreach(language fr en)
      l10n_read_member("${entry}" ${language} OBJECT "the forms \"one\" and \"other\"" "${where}" forms)
      string(JSON form_count LENGTH "${forms}")
      if(NOT form_count EQUAL 2)
        l10n_fail("${where}: the ${language} text must hold exactly the forms \"one\" and \"other\"")
      endif()
      foreach(form one other)
        l10n_read_text("${forms}" ${form} "${where} (${language})" text)
        l10n_expression("${text}" "${where} (${language}, ${form})" "${names}" "${kinds}" expression used)
        set(${language}_${form} "${expression}")
        if(NOT used STREQUAL "")
          set(uses_count TRUE)
        endif()
      endforeach()
    endforeach()
    if(uses_count)
      string(APPEND body "    const QString formattedCount = formatPluralCount(localeName(), ${plural});\n")
    endif()
    string(APPEND body "    const bool one = pluralCategory(localeName(), ${plural}) == PluralCategory::one;\n")
    string(APPEND body "    if (m_french)\n        return one ? ${fr_one} : ${fr_other};\n")
    string(APPEND body "    return one ? ${en_one} : ${en_other};\n")
  else()
    if(NOT no_params)
      if(NOT params_type STREQUAL "ARRAY")
        l10n_fail("${where}: params must list its placeholders as \"name:int\" or \"name:text\"")
      endif()
      string(JSON params GET "${entry}" params)
      string(JSON param_count LENGTH "${params}")
      if(param_count EQUAL 0)
        l10n_fail("${where} declares no params")
      endif()
      math(EXPR last_param "${param_count} - 1")
      foreach(param_index RANGE ${last_param})
        string(JSON param GET "${params}" ${param_index})
        if(NOT param MATCHES "^([^:]*):(int|text)$")
          l10n_fail("${where}: the placeholder \"${param}\" must read \"name:int\" or \"name:text\"")
        endif()
        set(name "${CMAKE_MATCH_1}")
        set(kind "${CMAKE_MATCH_2}")
        l10n_check_name("the placeholder of ${where}" "${name}")
        if(name IN_LIST names)
          l10n_fail("${where} declares the placeholder {${name}} twice")
        endif()
        if(kind STREQUAL "int")
          set(argument "qint64 ${name}")
        else()
          set(argument "const QString &${name}")
        endif()
        list(APPEND names "${name}")
        list(APPEND kinds "${kind}")
        if(NOT arguments STREQUAL "")
          string(APPEND arguments ", ")
          string(APPEND call_arguments ", ")
        endif()
        string(APPEND arguments "${argument}")
        string(APPEND call_arguments "${name}")
      endforeach()
    endif()
    set(all_used "")
    foreach(language fr en)
      l10n_read_text("${entry}" ${language} "${where}" text)
      l10n_expression("${text}" "${where} (${language})" "${names}" "${kinds}" ${language}_expression used)
      list(APPEND all_used ${used})
    endforeach()
    foreach(name IN LISTS names)
      if(NOT name IN_LIST all_used)
        l10n_fail("${where} declares the placeholder {${name}} but neither text uses it")
      endif()
    endforeach()
    set(body "    return m_french ? ${fr_expression} : ${en_expression};\n")
  endif()

  string(APPEND declarations "    QString ${key}(${arguments}) const;\n")
  string(APPEND definitions "QString AppLocalizations::${key}(${arguments}) const\n{\n${body}}\n\n")
  if(arguments STREQUAL "")
    string(APPEND properties "    Q_PROPERTY(QString ${key} READ ${key} CONSTANT)\n")
    string(APPEND accessors "    QString ${key}() const { return m_table.${key}(); }\n")
  else()
    string(APPEND accessors
      "    Q_INVOKABLE QString ${key}(${arguments}) const { return m_table.${key}(${call_arguments}); }\n")
  endif()
endwhile()
if(NOT entries_read EQUAL entry_count)
  l10n_fail("the table holds ${entry_count} entries but ${entries_read} lines of entries; each entry must stand on one line")
endif()

set(banner "// Generated from ${TABLE_NAME} by generate_app_localizations.cmake: edit the table, not this file.")

file(WRITE "${OUTPUT_DIR}/app_localizations.h" "${banner}
#pragma once

#include \"l10n/plural_rules.h\"

#include <QString>

// Every user text in French and English. The French table answers in French, every other table in
// English; plural texts follow the plural rules of the table's locale name.
class AppLocalizations {
public:
    const QString &localeName() const { return m_localeName; }

${declarations}
protected:
    AppLocalizations(QString localeName, bool french) : m_localeName(std::move(localeName)), m_french(french) {}

private:
    QString m_localeName;
    bool m_french;
};

class AppLocalizationsFr final : public AppLocalizations {
public:
    explicit AppLocalizationsFr(QString localeName = QStringLiteral(\"fr\")) : AppLocalizations(std::move(localeName), true) {}
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    explicit AppLocalizationsEn(QString localeName = QStringLiteral(\"en\")) : AppLocalizations(std::move(localeName), false) {}
};
")

file(WRITE "${OUTPUT_DIR}/app_localizations.cpp" "${banner}
#include \"l10n/app_localizations.h\"

${definitions}")

file(WRITE "${OUTPUT_DIR}/app_text_table.h" "${banner}
#pragma once

#include \"l10n/app_localizations.h\"

#include <QObject>

// One text table for the views: its texts as properties, its texts with values as methods.
class AppTextTable final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
${properties}
public:
    explicit AppTextTable(AppLocalizations table, QObject *parent = nullptr) : QObject(parent), m_table(std::move(table)) {}

    const AppLocalizations &table() const { return m_table; }
    QString localeName() const { return m_table.localeName(); }
${accessors}
private:
    const AppLocalizations m_table;
};
")
