// Stands for a test's header.
#pragma once
