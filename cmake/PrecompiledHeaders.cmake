# Precompiled headers: the Qt, coroutine and standard headers that nearly every source file reaches are
# parsed once per target instead of once per file. ORVIK_PCH=OFF builds without them, which shows a file
# that does not include what it uses.
option(ORVIK_PCH "Precompile the headers that most source files include" ON)

set(ORVIK_PCH_QT_HEADERS
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash> <QSet> <QVariant> <QDateTime> <QUrl>
  <QPointer> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>
  <algorithm> <chrono> <functional> <memory> <optional> <stdexcept> <vector>)
set(ORVIK_PCH_COROUTINE_HEADERS <QCoro/QCoroTask> <QtQml/qqmlregistration.h> <QNetworkReply>)

# orvik_precompile_headers(<target> [COROUTINES] [HEADERS <header>...])
function(orvik_precompile_headers target)
  if(NOT ORVIK_PCH)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 pch "COROUTINES" "" "HEADERS")
  set(headers ${ORVIK_PCH_QT_HEADERS} ${pch_HEADERS})
  if(pch_COROUTINES)
    list(APPEND headers ${ORVIK_PCH_COROUTINE_HEADERS})
  endif()
  # C++ only: a target may hold a C file, which must not get these headers.
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" )
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${target} PRIVATE ${headers})
  # Without a time stamp in the header's image, ccache can reuse what was built against it. An image
  # ccache made in another checkout names that checkout's copy of the header list, which may be gone:
  # Ninja already rebuilds the image when a header changes, so clang need not check its inputs again.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp" "SHELL:-Xclang -fno-validate-pch")
  endif()
endfunction()
