# The grid, date picker, spin control and tab control, with the twips mapping they share.
target_sources(orvane_platform_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Twips.h ${CMAKE_CURRENT_LIST_DIR}/Twips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlexGrid.h ${CMAKE_CURRENT_LIST_DIR}/FlexGrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DatePicker.h ${CMAKE_CURRENT_LIST_DIR}/DatePicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpDown.h ${CMAKE_CURRENT_LIST_DIR}/UpDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabControl.h ${CMAKE_CURRENT_LIST_DIR}/TabControl.cpp
)
