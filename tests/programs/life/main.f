c     Conway's game of life on a small board whose edges wrap round.
c     Three starting patterns are run until they die out, repeat the
c     previous generation, or reach the last generation; the first and
c     last boards are printed.
      program life
      integer nr, nc, maxgen
      parameter (nr = 8, nc = 10, maxgen = 12)
      integer grid(nr, nc), next(nr, nc)
      integer p, gen, i, j, di, dj, nb, alive, ii, jj
      logical same
      character*(nc) line
      character*7 pname(3)
      data pname /'glider', 'blinker', 'block'/
      do p = 1, 3
         do i = 1, nr
            do j = 1, nc
               grid(i, j) = 0
            end do
         end do
         if (p .eq. 1) then
            grid(1, 2) = 1
            grid(2, 3) = 1
            grid(3, 1) = 1
            grid(3, 2) = 1
            grid(3, 3) = 1
         else if (p .eq. 2) then
            grid(4, 4) = 1
            grid(4, 5) = 1
            grid(4, 6) = 1
         else
            grid(2, 2) = 1
            grid(2, 3) = 1
            grid(3, 2) = 1
            grid(3, 3) = 1
         end if
         write (*, '(2a)') ' pattern: ', pname(p)
         call show(grid, nr, nc, line)
         gen = 0
         alive = 1
         same = .false.
         do while ((gen .lt. maxgen) .and. (alive .gt. 0) .and. (.not. same))
            gen = gen + 1
            alive = 0
            do i = 1, nr
               do j = 1, nc
c                 count the eight neighbours, wrapping at the edges
                  nb = -grid(i, j)
                  do di = -1, 1
                     do dj = -1, 1
                        ii = mod(i + di + nr - 1, nr) + 1
                        jj = mod(j + dj + nc - 1, nc) + 1
                        nb = nb + grid(ii, jj)
                     end do
                  end do
                  next(i, j) = 0
                  if (nb .eq. 3 .or. (nb .eq. 2 .and. grid(i, j) .eq. 1)) next(i, j) = 1
                  alive = alive + next(i, j)
               end do
            end do
            same = .true.
            do i = 1, nr
               do j = 1, nc
                  if (next(i, j) .ne. grid(i, j)) same = .false.
                  grid(i, j) = next(i, j)
               end do
            end do
         end do
         write (*, '(a, i3, a, i3, a, l2)') ' generation', gen, ', alive', alive, ', unchanged', same
         call show(grid, nr, nc, line)
      end do
      end

c     prints a board, one row to a line, 'o' for a live cell
      subroutine show(g, nr, nc, line)
      integer nr, nc, g(nr, nc), i, j
      character*(*) line
      do i = 1, nr
         line = ' '
         do j = 1, nc
            if (g(i, j) .eq. 1) then
               line(j:j) = 'o'
            else
               line(j:j) = '.'
            end if
         end do
         write (*, '(3x, a)') line
      end do
      end
